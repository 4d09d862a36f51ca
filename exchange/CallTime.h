#pragma once

#include <chrono>
#include <string>

// How long one library call took, read from a monotonic clock so that a
// change of the wall clock during the call cannot bend it.
class CallTimer
{
public:
    using Clock = std::chrono::steady_clock;

    CallTimer() : m_started(Clock::now()) {}
    Clock::duration elapsed() const { return Clock::now() - m_started; }

private:
    Clock::time_point m_started;
};

// Milliseconds with microseconds, as the record writes a call's time: "22.934".
std::string callTimeText(std::chrono::nanoseconds duration);

// A call's time in milliseconds, to the microsecond: as every report shows
// it, so that a report made from a run's log equals the run's own.
inline double callMilliseconds(std::chrono::nanoseconds time)
{
    return double(std::chrono::duration_cast<std::chrono::microseconds>(time).count()) / 1000.0;
}
