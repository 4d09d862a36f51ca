#pragma once

#include <windows.h>

// The program's event loop until the window closes. Returns the exit code.
int runMessageLoop(HWND window);

// What the keyboard does among the window's controls, before the message
// is dispatched: Tab and the arrow keys move between them as in a dialog,
// and Enter clicks the focused button, once per press, as Space does; Enter
// in an edit does nothing. True when the message was handled here.
bool handleDialogKeys(HWND window, MSG &message);
