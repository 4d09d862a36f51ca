#include "MessageLoop.h"

#include <iterator>

namespace {

bool isPushButton(HWND control)
{
    wchar_t className[16]{};
    GetClassNameW(control, className, static_cast<int>(std::size(className)));
    const auto type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
    return lstrcmpiW(className, L"BUTTON") == 0
           && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// The dialog manager sends Enter to the default button only, and the window
// has none; users of such tools expect Enter to click the focused one. A
// key held down repeats its WM_KEYDOWN with bit 30 set: that is no new press.
bool clickFocusedButtonOnEnter(HWND window, const MSG &message)
{
    if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN
        || !IsChild(window, message.hwnd))
        return false;
    const bool repeated = (message.lParam & (1L << 30)) != 0;
    if (isPushButton(message.hwnd) && IsWindowEnabled(message.hwnd) && !repeated) {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(message.hwnd), BN_CLICKED),
                     reinterpret_cast<LPARAM>(message.hwnd));
    }
    return true;
}

} // namespace

bool handleDialogKeys(HWND window, MSG &message)
{
    return IsWindow(window)
           && (clickFocusedButtonOnEnter(window, message) || IsDialogMessageW(window, &message));
}

int runMessageLoop(HWND window)
{
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (handleDialogKeys(window, message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
