#pragma once

#include "RecordFile.h"

#include <cstdio>
#include <string>

// A file's name in UTF-8, as the command line gave it, as the system takes
// it: the same bytes on Linux, UTF-16 on Windows, whose narrow functions
// would read it in the ANSI code page instead.
SystemPath systemPath(const std::string &path);

// std::fopen for a name in UTF-8, whatever characters it holds.
std::FILE *openFile(const std::string &path, const char *mode);
