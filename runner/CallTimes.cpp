/*
 * Collects durations with a running sum beside them; both add() methods must update the two
 * together, or mean() goes wrong.
 */
#include "CallTimes.h"

#include <algorithm>
#include <cmath>

void CallTimes::add(Duration time)
{
    m_times.push_back(time);
    m_sum += time;
}

void CallTimes::add(const CallTimes &others)
{
    m_times.insert(m_times.end(), others.m_times.begin(), others.m_times.end());
    m_sum += others.m_sum;
}

CallTimes::Duration CallTimes::min() const
{
    return m_times.empty() ? Duration{0} : *std::min_element(m_times.begin(), m_times.end());
}

CallTimes::Duration CallTimes::max() const
{
    return m_times.empty() ? Duration{0} : *std::max_element(m_times.begin(), m_times.end());
}

CallTimes::Duration CallTimes::mean() const
{
    // Integer division, so a fraction of a nanosecond is dropped.
    return m_times.empty() ? Duration{0} : m_sum / static_cast<Duration::rep>(m_times.size());
}

CallTimes::Duration CallTimes::percentile(double percent) const
{
    if (m_times.empty())
        return Duration{0};
    // For 50 percent of five times the rank is ceil(2.5) = 3, so index 2; 0 percent gives index 0.
    const double rank = std::ceil(percent / 100.0 * static_cast<double>(m_times.size()));
    const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    // nth_element reorders its range, so it gets a copy.
    std::vector<Duration> sorted = m_times;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(index), sorted.end());
    return sorted[index];
}
