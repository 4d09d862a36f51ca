#pragma once

#include "ColumnGrid.h"
#include "EventColumns.h"
#include "M4Series.h"

#include <cstddef>
#include <vector>

// Runs of consecutive exchanges of one kind (sends without a reply) over
// the time axis of an M4Series: a run is one stretch from its first
// exchange to its last however many it holds and however far apart they
// lie, as a device that stopped answering for an hour did so once. The
// columns the runs cover are kept on the same doubling grid, so a night's
// runs take no more memory than a minute's.
class Stretches
{
public:
    explicit Stretches(std::size_t columns = M4Series::DefaultColumns);

    // Each exchange in order, X as M4Series takes it; IN_STRETCH whether it
    // is one of the kind.
    void add(double x, bool inStretch);

    // The stretches, in x order: runs whose columns touch are one.
    std::vector<Span> spans() const;

private:
    void cover(std::size_t from, std::size_t to);

    ColumnGrid m_grid;
    std::vector<char> m_covered;   // one flag a column
    double m_latestX = 0;
    bool m_inStretch = false;
    double m_previousX = 0;
};
