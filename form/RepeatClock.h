#pragma once

#include <chrono>

// The beat of the repeat for a window whose toolkit timer cannot keep it
// (Windows' timers round the interval up to the system's tick): each tick is
// due 100 ms after the previous one was due, so the beat does not drift with
// the time the handlers take. Ticks that fall due while a handler is still
// running are merged into one, which is due at once; the beat then starts
// again from that tick.
class RepeatClock
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds Interval{100};

    // Switched on at `now`: the first tick is due one interval later.
    void start(Clock::time_point now);

    // Whether a tick is due at `now`; when it is, the clock moves on to the
    // next one, so each due tick is taken once.
    bool takeDueTick(Clock::time_point now);

    // How long from `now` until the next tick is due, zero when it already is.
    Clock::duration untilNextTick(Clock::time_point now) const;

private:
    Clock::time_point m_due{};
};
