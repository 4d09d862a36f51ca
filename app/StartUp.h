#pragma once

#include "CommandLine.h"

#include <optional>

// The start-up's decisions, apart from main() so that tests can make them.

// What the command line alone answers, before any application object and so
// without a display: the help or version printed, or the refusal; none when
// the window is to start.
std::optional<int> answerWithoutTheWindow(const CommandLineRequest &request);

// With the application object made: opens the record the command line asks
// for and runs the window until it closes, giving the exit code. A record
// file that cannot be kept stops the start before the window exists and so
// before any call to the library. The window starts with the application's
// icon and gets the whole set once it has been painted.
int runWindow(const CommandLineRequest &request);
