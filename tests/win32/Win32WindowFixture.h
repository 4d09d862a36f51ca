#pragma once

#include "FormExpectations.h"
#include "Unit1.h"
#include "WideText.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

// A fresh Win32 window on the scripted fake library, with the program's
// state as a newly started process has it, driven through its messages as
// Windows would drive it. What the window does is the form's and is tested
// there; these tests cover what only the real Win32 window shows.
class Win32WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedLibrary::reset();
        form = std::make_unique<TForm1>(GetModuleHandleW(nullptr));
    }

    // A window that is destroyed ends the program's event loop; the next test
    // starts one of its own.
    void TearDown() override
    {
        form.reset();
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    HWND control(const char *name) const
    {
        const HWND window = form->control(name);
        EXPECT_NE(window, nullptr) << name;
        return window;
    }

    // A click as the button reports it to its window.
    void click(const char *name) const
    {
        const HWND button = control(name);
        SendMessageW(form->handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    }

    std::string shown(const char *name) const { return narrow(windowText(control(name))); }

    void type(const char *name, const std::string &utf8) const
    {
        SetWindowTextW(control(name), widen(utf8).c_str());
    }

    // The control's place on the window's client area.
    RECT placeOf(const char *name) const
    {
        RECT place{};
        GetWindowRect(control(name), &place);
        MapWindowPoints(HWND_DESKTOP, form->handle(), reinterpret_cast<POINT *>(&place), 2);
        return place;
    }

    void openSession() const
    {
        click("Button2");
        ScriptedLibrary::clearCalls();
    }

    void startRepeating() const
    {
        openSession();
        click("Button7");
    }

    ButtonStates buttonStates() const
    {
        std::vector<bool> enabled;
        for (const char *button : {"Button1", "Button2", "Button3", "Button4", "Button5",
                                   "Button6", "Button7", "Button8"})
            enabled.push_back(IsWindowEnabled(control(button)) != FALSE);
        return {enabled, shown("Button7"), form->timerRunning(),
                form->form().state().SessionOpen};
    }

    static std::size_t sendCount() { return sends().size(); }

    // Runs the thread's messages, the timer's among them, until the condition
    // holds; false when it still does not hold after the deadline.
    static bool pumpUntil(const std::function<bool()> &condition,
                          std::chrono::milliseconds deadline = std::chrono::seconds(20))
    {
        const auto giveUp = std::chrono::steady_clock::now() + deadline;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            MSG message;
            if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            } else {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            }
        }
        return true;
    }

    std::unique_ptr<TForm1> form;
};

inline bool operator==(const RECT &left, const RECT &right)
{
    return EqualRect(&left, &right) != FALSE;
}

inline void PrintTo(const RECT &rect, std::ostream *out)
{
    *out << '{' << rect.left << ", " << rect.top << ", " << rect.right - rect.left << " x "
         << rect.bottom - rect.top << '}';
}
