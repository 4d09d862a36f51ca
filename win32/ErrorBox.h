#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The program's name as the taskbar and the error box show it: the program
// file's name without folder and extension ("morv2744-test").
std::wstring programName();

// The standard error box over `owner`, titled with the program's name. Never
// throws: it is the last resort of the window procedure.
void showStandardErrorBox(HWND owner, std::string_view utf8Message) noexcept;
