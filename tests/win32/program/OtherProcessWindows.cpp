/*
 * Finds a window of another process by walking the top-level windows, and reads or writes its text
 * through messages with a time limit. textOf and setTextOf both send through sendWithDeadline and
 * turn its false into an exception, while visibleTopLevelWindow reports a miss as null.
 */
#include "OtherProcessWindows.h"

#include <iterator>
#include <stdexcept>
#include <string_view>

namespace {

struct WindowSearch
{
    DWORD processId;
    const wchar_t *className;
    HWND found = nullptr;
};

// Called once per top-level window. TRUE goes on to the next one and FALSE ends the walk, so the
// first match wins.
BOOL CALLBACK matchWindow(HWND window, LPARAM search)
{
    auto &wanted = *reinterpret_cast<WindowSearch *>(search);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    wchar_t className[64]{};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    if (processId != wanted.processId || std::wstring_view(className) != wanted.className
        || !IsWindowVisible(window))
        return TRUE;
    wanted.found = window;
    return FALSE;
}

std::runtime_error unanswered(const char *message)
{
    return std::runtime_error(std::string(message) + " was not answered within "
                              + std::to_string(AnswerDeadline.count()) + " s");
}

} // namespace

HWND visibleTopLevelWindow(DWORD processId, const wchar_t *className)
{
    WindowSearch search{processId, className};
    // EnumWindows also returns FALSE when the callback stops it, so the result is read from the
    // search and not from the return value.
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// SMTO_ERRORONEXIT: a program that ends while handling the message answers
// at once rather than at the deadline.
bool sendWithDeadline(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                      DWORD_PTR &result)
{
    const auto deadline = std::chrono::milliseconds(AnswerDeadline).count();
    return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL | SMTO_ERRORONEXIT,
                               static_cast<UINT>(deadline), &result)
           != 0;
}

std::wstring textOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!sendWithDeadline(window, WM_GETTEXTLENGTH, 0, 0, length))
        throw unanswered("WM_GETTEXTLENGTH");
    // The length leaves out the terminating null but WM_GETTEXT's size counts it: "90" has length
    // 2 and needs 3.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!sendWithDeadline(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                          copied))
        throw unanswered("WM_GETTEXT");
    // Cuts off the null, and whatever else was not filled if the text shrank between the two
    // messages.
    text.resize(copied);
    return text;
}

void setTextOf(HWND window, const std::wstring &text)
{
    DWORD_PTR ignored = 0;
    if (!sendWithDeadline(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), ignored))
        throw unanswered("WM_SETTEXT");
}
