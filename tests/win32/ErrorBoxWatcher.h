#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Answers the standard error box as a person would, noting what it said.
// The box is modal: the thread's timer that looks for it runs inside the
// box's own message loop. It closes the box once `closeWhen` holds.
class ErrorBoxWatcher
{
public:
    explicit ErrorBoxWatcher(std::function<bool()> closeWhen = [] { return true; });
    ~ErrorBoxWatcher();
    ErrorBoxWatcher(const ErrorBoxWatcher &) = delete;
    ErrorBoxWatcher &operator=(const ErrorBoxWatcher &) = delete;

    std::wstring title;
    std::wstring text;
    int shown = 0;
    int open = 0;        // boxes open at once, the most seen

private:
    static void CALLBACK poll(HWND, UINT, UINT_PTR, DWORD);
    void answerOpenBoxes();

    std::function<bool()> m_closeWhen;
    UINT_PTR m_timer;
};
