#pragma once

#include "ColumnGrid.h"
#include "PlotPoint.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A series of any length reduced, as it comes, to what its plot shows: for
// each column of the time axis its first, minimum, maximum and last sample
// (the M4 aggregation), which draws the same line as all samples would at
// one column per pixel. The axis is a ColumnGrid, so memory stays a few
// doubles per column however many samples come.
class M4Series
{
public:
    // The plot area's width in px.
    static constexpr std::size_t DefaultColumns = 600;

    explicit M4Series(std::size_t columns = DefaultColumns);

    // X: seconds since the step started, taken in (nearly) rising order; an X
    // below 0 counts as 0, an X below the latest goes into its own column.
    // Non-finite X or Y is not drawn.
    void add(double x, double y);

    // Each non-empty column's first, minimum, maximum and last sample, in the
    // order they came, none twice; columns in x order. Their count never
    // exceeds 4 * columns.
    std::vector<PlotPoint> points() const;

    // Samples taken, drawn or not.
    uint64_t count() const { return m_count; }
    // Samples with a non-finite X or Y.
    uint64_t notDrawn() const { return m_notDrawn; }

    struct Column {
        double start, end, min, max;
    };
    // The non-empty columns, in x order, for tests and readouts.
    std::vector<Column> columns() const;

private:
    struct Sample {
        double x = 0;
        double y = 0;
        uint64_t arrival = 0;
    };
    struct Cell {
        uint64_t samples = 0;
        Sample first, min, max, last;
    };
    static Cell merged(const Cell &earlier, const Cell &later);

    ColumnGrid m_grid;
    std::vector<Cell> m_cells;
    uint64_t m_count = 0;
    uint64_t m_notDrawn = 0;
};
