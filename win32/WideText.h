#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Texts cross the form as UTF-8 and the window's controls as UTF-16; every
// character is kept, a zero among them too.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// A window's whole text.
std::wstring windowText(HWND window);
