/*
 * Every 10 ms a timer lists the thread's visible dialog boxes, notes the title and text of new
 * ones, and presses OK once the condition holds. The timer callback carries no object, so the
 * constructor leaves `this` in g_watcher; only one watcher can work at a time. Ticks arrive only
 * while the thread takes messages, as a box's own loop does.
 */
#include "ErrorBoxWatcher.h"

#include "MessageBoxParts.h"
#include "WideText.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

ErrorBoxWatcher *g_watcher = nullptr;
std::set<HWND> g_seen;

BOOL CALLBACK collectBox(HWND window, LPARAM boxes)
{
    wchar_t name[16]{};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    if (std::wstring_view(name) == DialogClassName && IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND> *>(boxes)->push_back(window);
    return TRUE;
}

} // namespace

ErrorBoxWatcher::ErrorBoxWatcher(std::function<bool()> closeWhen)
    : m_closeWhen(std::move(closeWhen)), m_timer(SetTimer(nullptr, 0, 10, &ErrorBoxWatcher::poll))
{
    g_watcher = this;
    g_seen.clear();
}

ErrorBoxWatcher::~ErrorBoxWatcher()
{
    KillTimer(nullptr, m_timer);
    g_watcher = nullptr;
}

void CALLBACK ErrorBoxWatcher::poll(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_watcher)
        g_watcher->answerOpenBoxes();
}

void ErrorBoxWatcher::answerOpenBoxes()
{
    std::vector<HWND> boxes;
    EnumThreadWindows(GetCurrentThreadId(), collectBox, reinterpret_cast<LPARAM>(&boxes));
    open = std::max(open, static_cast<int>(boxes.size()));
    for (HWND box : boxes) {
        // True only for a window not met before, so a box open over many ticks counts once.
        if (g_seen.insert(box).second) {
            ++shown;
            title = windowText(box);
            text = windowText(GetDlgItem(box, MessageTextId));
        }
        // Posted, so the box closes after this callback has returned to its loop.
        if (m_closeWhen())
            PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
}
