/*
 * Drives the form from the calling thread: click has the form handle a button's command, and
 * runMessagesFor pumps the message queue so that the repeat can go on between clicks.
 */
#include "Win32Repeat.h"

#include "Unit1.h"
#include "WideText.h"

#include <windows.h>

void click(const TForm1 &form, const char *button)
{
    const HWND control = form.control(button);
    // SendMessageW returns only after the form has handled the command, so shownText can read the
    // result straight away.
    SendMessageW(form.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

std::string shownText(const TForm1 &form, const char *control)
{
    return narrow(windowText(form.control(control)));
}

void runMessagesFor(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    for (auto now = std::chrono::steady_clock::now(); now < end;
         now = std::chrono::steady_clock::now()) {
        MSG message;
        // The queue is emptied before the wait below, which wakes for newly arrived input and not
        // for messages already seen.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()),
                                  QS_ALLINPUT);
    }
}

// FILETIME counts 100 ns steps.
std::chrono::nanoseconds threadCpuTime()
{
    FILETIME created{}, exited{}, kernel{}, user{};
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto steps = [](const FILETIME &time) {
        // The high half is widened before the shift: high 1 and low 5 give 4294967301 steps.
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return std::chrono::nanoseconds((steps(kernel) + steps(user)) * 100);
}
