#pragma once

#include "WindowsCommandLine.h"

#include <windows.h>

// The Windows program's start-up decisions, apart from wWinMain so that tests
// can make them: a command line that cannot be followed, or a record file
// that cannot be kept, stops the start before the window exists and so
// before any call to the library, said on standard error and in the error
// box, with the usage exit code. The help or the version asked for is shown
// in a message box, with exit code 0. Otherwise runs the window until it
// closes and gives its exit code.
int runWindow(HINSTANCE instance, const WindowsCommandLine &request, int showCommand);
