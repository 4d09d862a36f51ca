/*
 * Keeps call times as counts per whole microsecond beside a sum in nanoseconds. The extremes and
 * percentiles are read from the ordered counts and so are cut to the microsecond, while the mean
 * comes from the finer sum.
 */
#include "CallTimes.h"

#include <cmath>

using std::chrono::microseconds;

void CallTimes::add(Duration time)
{
    ++m_countsByMicrosecond[std::chrono::duration_cast<microseconds>(time).count()];
    ++m_count;
    m_sum += time;
}

void CallTimes::add(const CallTimes &others)
{
    for (const auto &[microsecond, count] : others.m_countsByMicrosecond)
        m_countsByMicrosecond[microsecond] += count;
    m_count += others.m_count;
    m_sum += others.m_sum;
}

CallTimes::Duration CallTimes::min() const
{
    return m_count == 0 ? Duration{0} : microseconds(m_countsByMicrosecond.begin()->first);
}

CallTimes::Duration CallTimes::max() const
{
    return m_count == 0 ? Duration{0} : microseconds(m_countsByMicrosecond.rbegin()->first);
}

CallTimes::Duration CallTimes::mean() const
{
    return m_count == 0 ? Duration{0} : m_sum / static_cast<Duration::rep>(m_count);
}

CallTimes::Duration CallTimes::percentile(double percent) const
{
    if (m_count == 0)
        return Duration{0};
    // Ranks start at 1: the 99th percentile of 250 times has rank 247.5, rounded up to the 248th
    // time. A percent of 0 is raised to rank 1, the minimum.
    const double rank = std::ceil(percent / 100.0 * static_cast<double>(m_count));
    const uint64_t wanted = rank < 1 ? 1 : static_cast<uint64_t>(rank);
    uint64_t counted = 0;
    for (const auto &[microsecond, count] : m_countsByMicrosecond) {
        counted += count;
        if (counted >= wanted)
            return microseconds(microsecond);
    }
    return max();
}
