#pragma once

// How Windows builds a message box, the standard error box among them: a
// window of the system's dialog class, its text in a static control of a
// fixed ID. Tests find the box and read what it says by these.
inline constexpr wchar_t DialogClassName[] = L"#32770";
inline constexpr int MessageTextId = 0xFFFF;
