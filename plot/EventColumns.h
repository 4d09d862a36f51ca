#pragma once

#include "M4Series.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct EventColumn {
    double start = 0;
    double end = 0;
    uint64_t count = 0;
};

// Counts of events (failed exchanges, missed beats, no reply) over the time
// axis of an M4Series, on the same kind of doubling grid, so that a night's
// events take no more memory than a minute's.
class EventColumns
{
public:
    explicit EventColumns(std::size_t columns = M4Series::DefaultColumns);

    // X as M4Series takes it. An event still happened when its X is not
    // finite: it is counted where the latest X stands.
    void add(double x, uint64_t count = 1);

    // The non-empty columns, in x order; their counts sum to all added.
    std::vector<EventColumn> columns() const;
    // Runs of neighbouring non-empty columns, each merged into one.
    std::vector<Span> spans() const;
    uint64_t total() const { return m_total; }

private:
    ColumnGrid m_grid;
    std::vector<uint64_t> m_counts;
    uint64_t m_total = 0;
    double m_latestX = 0;
};
