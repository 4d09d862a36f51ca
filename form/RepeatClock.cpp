/*
 * Keeps one due time, which start sets and takeDueTick moves on.
 */
#include "RepeatClock.h"

void RepeatClock::start(Clock::time_point now)
{
    m_due = now + Interval;
}

bool RepeatClock::takeDueTick(Clock::time_point now)
{
    if (now < m_due)
        return false;
    m_due += Interval;
    // Due at 100 and taken at 350: 200 has passed, so 450 follows.
    if (m_due <= now)
        m_due = now + Interval;
    return true;
}

RepeatClock::Clock::duration RepeatClock::untilNextTick(Clock::time_point now) const
{
    return now < m_due ? m_due - now : Clock::duration::zero();
}
