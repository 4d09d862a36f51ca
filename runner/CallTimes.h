#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

// The call times of many exchanges, for their minimum, mean, percentiles and
// maximum. Percentiles are by nearest rank: always one of the times taken.
class CallTimes
{
public:
    using Duration = std::chrono::nanoseconds;

    void add(Duration time);
    void add(const CallTimes &others);

    std::size_t count() const { return m_times.size(); }
    // Zero when there are no times.
    Duration min() const;
    Duration max() const;
    Duration mean() const;
    // PERCENT from 0 to 100: 50 is the median.
    Duration percentile(double percent) const;

private:
    std::vector<Duration> m_times;
    Duration m_sum{0};
};
