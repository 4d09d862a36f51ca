#pragma once

#include "CallTime.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>

// The call times of many exchanges, for their minimum, mean, percentiles and
// maximum. Times are counted by the microsecond they fall in, the precision
// every report shows them in, so that a run of millions of exchanges keeps
// one count per distinct microsecond rather than every time. Percentiles are
// by nearest rank: always one of the times taken, to the microsecond.
class CallTimes
{
public:
    using Duration = std::chrono::nanoseconds;

    void add(Duration time);
    void add(const CallTimes &others);

    uint64_t count() const { return m_count; }
    // Zero when there are no times.
    Duration min() const;
    Duration max() const;
    Duration mean() const;
    // PERCENT from 0 to 100.
    Duration percentile(double percent) const;
    // The 50th percentile, whatever a report calls it ("median" for a step,
    // "p50" beside the run's p99).
    Duration median() const { return percentile(50); }
    // How many times fell in each microsecond, in rising order.
    const std::map<int64_t, uint64_t> &countsByMicrosecond() const { return m_countsByMicrosecond; }

private:
    std::map<int64_t, uint64_t> m_countsByMicrosecond;
    uint64_t m_count = 0;
    Duration m_sum{0};
};
