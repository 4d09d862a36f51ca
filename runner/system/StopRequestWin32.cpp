#include "StopRequest.h"
#include "StopRequestNotice.h"

#include <atomic>

#include <windows.h>

namespace {

// Set by a request and reset by clear, so a sleep waiting on it wakes at
// once, before or after.
HANDLE StopEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
std::atomic<bool> Requested{false};

void writeToStandardError(const char *text, std::size_t size)
{
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(size), &written,
                nullptr);
}

// Windows runs this on a thread of its own, while the run's thread may be
// inside a library call; each Ctrl+C says at once what the run does about
// it, the second as the first.
BOOL WINAPI onConsoleControl(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    StopRequest::request();
    StopRequest::writeNotice(writeToStandardError);
    return TRUE;
}

} // namespace

namespace StopRequest {

void install()
{
    ::SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

void request()
{
    Requested = true;
    ::SetEvent(StopEvent);
}

bool requested()
{
    return Requested;
}

void clear()
{
    Requested = false;
    ::ResetEvent(StopEvent);
}

bool sleepUntil(std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        if (Requested)
            return false;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return true;
        // Rounded up, so the wait never ends before the deadline.
        const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        ::WaitForSingleObject(StopEvent, static_cast<DWORD>(milliseconds));
    }
}

} // namespace StopRequest
