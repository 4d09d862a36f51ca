#pragma once

#include <chrono>
#include <cstdint>

// The beat of a repeated send, for the window whose toolkit timer cannot keep
// it (Windows' timers round the interval up to the system's tick) and for
// the headless runner: each tick is due one interval after the previous one
// was due, so the beat does not drift with the time the sends take. Ticks
// that fall due while a send is still running are merged into one, which is
// due at once; the beat then starts again from that tick.
class RepeatClock
{
public:
    using Clock = std::chrono::steady_clock;
    // The window's repeat, and a repeated send of the runner's unless its
    // file says otherwise.
    static constexpr std::chrono::milliseconds WindowInterval{100};

    // Zero: every tick is due as soon as the previous one is taken.
    explicit RepeatClock(Clock::duration interval = WindowInterval) : m_interval(interval) {}

    // Switched on at `now`: the first tick is due one interval later.
    void start(Clock::time_point now);

    // Whether a tick is due at `now`; when it is, the clock moves on to the
    // next one, so each due tick is taken once.
    bool takeDueTick(Clock::time_point now);

    // How long from `now` until the next tick is due, zero when it already is.
    Clock::duration untilNextTick(Clock::time_point now) const;

    // The ticks that fell due behind the one taken and were merged into it,
    // since the clock was switched on: the beats missed.
    uint64_t mergedTicks() const { return m_merged; }

private:
    Clock::duration m_interval;
    Clock::time_point m_due{};
    uint64_t m_merged = 0;
};
