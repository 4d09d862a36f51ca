#pragma once

#include <windows.h>

#include <chrono>
#include <string>

// Windows of another process, reached only through messages that the system
// carries across processes: GetWindowTextW and SetWindowTextW do not send
// WM_GETTEXT or WM_SETTEXT to another process's controls, and every message
// has a deadline, so that a program stuck in a modal box cannot stick the
// test that drives it.

// How long a window of the other process may take to answer one message:
// far longer than any of its handlers runs, even on a busy machine.
inline constexpr std::chrono::seconds AnswerDeadline{10};

// The process's visible top-level window of the class, null while there is none.
HWND visibleTopLevelWindow(DWORD processId, const wchar_t *className);

// Sends the message and gives its result; false when the window has not
// answered within the deadline (or is gone).
bool sendWithDeadline(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                      DWORD_PTR &result);

// A window's whole text; throws when the window does not answer.
std::wstring textOf(HWND window);

// Throws when the window does not answer.
void setTextOf(HWND window, const std::wstring &text);
