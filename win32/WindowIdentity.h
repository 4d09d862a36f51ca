#pragma once

#include "Control.h"

// How Windows knows the window and its controls: by these the window is
// made, tells which button a WM_COMMAND comes from, and is found and driven
// by a program from outside (FindWindow, GetDlgItem).
inline constexpr wchar_t WindowClassName[] = L"TForm1";

// The IDs start above those a dialog's Enter and Esc keys send (IDOK,
// IDCANCEL), so that neither is taken for a click.
inline constexpr int FirstControlId = 100;

constexpr int controlId(Control control)
{
    return FirstControlId + static_cast<int>(controlIndex(control));
}
