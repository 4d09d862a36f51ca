/*
 * Works from a single due time that start sets, takeDueTick moves on and untilNextTick reads.
 */
#include "RepeatClock.h"

void RepeatClock::start(Clock::time_point now)
{
    m_due = now + m_interval;
    m_merged = 0;
}

bool RepeatClock::takeDueTick(Clock::time_point now)
{
    if (now < m_due)
        return false;
    // Due at 100 ms but taken at 350 with a 100 ms interval, two ticks merge and the next is due
    // at 450. A zero interval must not reach the division.
    if (m_interval > Clock::duration::zero())
        m_merged += static_cast<uint64_t>((now - m_due) / m_interval);
    m_due += m_interval;
    if (m_due <= now)
        m_due = now + m_interval;
    return true;
}

RepeatClock::Clock::duration RepeatClock::untilNextTick(Clock::time_point now) const
{
    return now < m_due ? m_due - now : Clock::duration::zero();
}
