#pragma once

#include <windows.h>

// The program's event loop until the window closes: Tab and the arrow keys
// move between the window's controls as in a dialog. Returns the exit code.
int runMessageLoop(HWND window);
