#include "StopRequest.h"
#include "StopRequestNotice.h"

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// A stop request is a byte left in this pipe: a signal handler may write to
// a pipe, and a sleep that polls it wakes at once, before or after.
int Pipe[2] = {-1, -1};
std::atomic<unsigned> Requests{0};

void openPipe()
{
    if (Pipe[0] >= 0)
        return;
    if (::pipe(Pipe) != 0)
        return;
    for (int end : Pipe)
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    for (int end : Pipe)
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
}

// Every byte of TEXT, as a signal handler may write them.
void writeToStandardError(const char *text, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        size -= static_cast<std::size_t>(written);
    }
}

// Each signal says at once what the run does about it, the second as the
// first: the run is blocked in a library call and cannot say it yet.
void onSignal(int)
{
    const int savedErrno = errno;
    StopRequest::request();
    StopRequest::writeNotice(writeToStandardError);
    errno = savedErrno;
}

} // namespace

namespace StopRequest {

void install()
{
    openPipe();
    struct sigaction action{};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // A library call the signal lands in goes on as if there had been none.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

void request()
{
    const int savedErrno = errno;
    ++Requests;
    if (Pipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(Pipe[1], &byte, 1);
    }
    errno = savedErrno;
}

bool requested()
{
    return Requests > 0;
}

unsigned requests()
{
    return Requests;
}

namespace {

void emptyPipe()
{
    char bytes[64];
    while (Pipe[0] >= 0 && ::read(Pipe[0], bytes, sizeof bytes) > 0) {
    }
}

} // namespace

void clear()
{
    emptyPipe();
    Requests = 0;
}

bool sleepUntil(std::chrono::steady_clock::time_point deadline, unsigned ending)
{
    openPipe();
    for (;;) {
        if (Requests >= ending)
            return false;
        // A request too few to end this sleep woke it: its byte would wake
        // every poll after it. The count was read before, so a request
        // whose byte goes now is still seen at the next turn.
        emptyPipe();
        if (Requests >= ending)
            return false;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return true;
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec timeout{static_cast<time_t>(nanoseconds / 1'000'000'000),
                               static_cast<long>(nanoseconds % 1'000'000'000)};
        pollfd stop{Pipe[0], POLLIN, 0};
        ::ppoll(&stop, 1, &timeout, nullptr);
    }
}

} // namespace StopRequest
