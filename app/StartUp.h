#pragma once

#include "CommandLine.h"

#include <QApplication>

#include <memory>
#include <optional>

// The start-up's decisions, apart from main() so that tests can make them.

// What the command line alone answers, before any application object and so
// without a display: the help or version printed, or the refusal; none when
// the window is to start.
std::optional<int> answerWithoutTheWindow(const CommandLineRequest &request);

// The application object, which connects to the display. When Qt finds
// none to connect to (none is set, as over a remote shell, or the one named
// does not answer), the program says so on standard error, names the
// headless runner, and ends with UsageExitCode, in place of Qt's abort.
std::unique_ptr<QApplication> makeApplication(int &argc, char **argv);

// With the application object made: opens the record the command line asks
// for and runs the window until it closes, giving the exit code. A record
// file that cannot be kept stops the start before the window exists and so
// before any call to the library. The window starts with the application's
// icon and gets the whole set once it has been painted.
int runWindow(const CommandLineRequest &request);
