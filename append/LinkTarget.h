#pragma once

#include "SystemPath.h"

// The file an output named PATH is: PATH itself, or, when PATH is a
// symbolic link, the file at the end of its chain of links, whether that
// file exists yet or not. Every output is written there: appended to,
// written beside it and renamed over it, made when a link names a file not
// made yet, removed by a refused start when this program made it. A link is
// never replaced or removed. On Windows PATH is taken as it is.
SystemPath linkTarget(const SystemPath &path);
