#include "StopRequest.h"
#include "StopRequestNotice.h"

#include <atomic>

#include <windows.h>

namespace {

// Set by a request and reset by clear or by a sleep it is too early for, so
// a sleep waiting on it wakes at once, before or after.
HANDLE StopEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
std::atomic<unsigned> Requests{0};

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
    ++Requests;
    ::SetEvent(StopEvent);
}

bool requested()
{
    return Requests > 0;
}

unsigned requests()
{
    return Requests;
}

void clear()
{
    Requests = 0;
    ::ResetEvent(StopEvent);
}

bool sleepUntil(std::chrono::steady_clock::time_point deadline, unsigned ending)
{
    for (;;) {
        if (Requests >= ending)
            return false;
        // A request too few to end this sleep set the event: it would end
        // every wait after it. A request that sets it again now is counted
        // before, and seen below.
        ::ResetEvent(StopEvent);
        if (Requests >= ending)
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
