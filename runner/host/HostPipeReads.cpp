#include "HostPipeReads.h"

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Long enough to catch the answer to a call that returns at once, short
// enough to cost nothing beside a call that waits for the device.
constexpr auto SpinTime = std::chrono::microseconds(50);
// A sleeping read wakes this often at least, to ask for the deadline.
constexpr auto LongestSleep = std::chrono::milliseconds(100);

} // namespace

PipeRead readPipe(int descriptor, void *bytes, std::size_t size, const ReadDeadline &deadline)
{
    char *next = static_cast<char *>(bytes);
    auto spinUntil = SteadyClock::now() + SpinTime;
    while (size > 0) {
        const ssize_t got = ::read(descriptor, next, size);
        if (got > 0) {
            next += got;
            size -= static_cast<std::size_t>(got);
            continue;
        }
        if (got == 0)
            return PipeRead::Closed;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return PipeRead::Closed;
        const auto now = SteadyClock::now();
        if (now < spinUntil)
            continue;
        int sleep = -1;
        if (deadline) {
            const auto left = deadline() - now;
            if (left <= SteadyClock::duration::zero())
                return PipeRead::TimedOut;
            sleep = static_cast<int>(
                std::chrono::ceil<std::chrono::milliseconds>(std::min<SteadyClock::duration>(
                                                                 left, LongestSleep))
                    .count());
        }
        pollfd readable{descriptor, POLLIN, 0};
        ::poll(&readable, 1, sleep);
        spinUntil = SteadyClock::now() + SpinTime;
    }
    return PipeRead::Whole;
}

bool readPipe(int descriptor, void *bytes, std::size_t size)
{
    return readPipe(descriptor, bytes, size, nullptr) == PipeRead::Whole;
}
