#include "M4Series.h"

#include <algorithm>
#include <array>
#include <cmath>

M4Series::M4Series(std::size_t columns) : m_grid(columns), m_cells(m_grid.columns()) {}

void M4Series::add(double x, double y)
{
    const uint64_t arrival = m_count++;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        ++m_notDrawn;
        return;
    }
    // Also turns -0 into 0, which a plot would write as "-0".
    if (!(x > 0))
        x = 0;
    while (!m_grid.holds(x)) {
        m_grid.doubleWidth();
        mergePairwise(m_cells, merged);
    }
    Cell &cell = m_cells[m_grid.columnOf(x)];
    const Sample sample{x, y, arrival};
    if (cell.samples++ == 0) {
        cell.first = cell.min = cell.max = cell.last = sample;
        return;
    }
    // On a tie the earlier sample stays: a flat run keeps two points.
    if (y < cell.min.y)
        cell.min = sample;
    if (y > cell.max.y)
        cell.max = sample;
    cell.last = sample;
}

M4Series::Cell M4Series::merged(const Cell &earlier, const Cell &later)
{
    if (earlier.samples == 0)
        return later;
    if (later.samples == 0)
        return earlier;
    Cell cell;
    cell.samples = earlier.samples + later.samples;
    // By arrival, which for X in rising order is the earlier column's first
    // and the later one's last; a late sample may have come after both.
    cell.first = later.first.arrival < earlier.first.arrival ? later.first : earlier.first;
    cell.min = later.min.y < earlier.min.y ? later.min : earlier.min;
    cell.max = later.max.y > earlier.max.y ? later.max : earlier.max;
    cell.last = later.last.arrival > earlier.last.arrival ? later.last : earlier.last;
    return cell;
}

std::vector<PlotPoint> M4Series::points() const
{
    std::vector<PlotPoint> points;
    for (const Cell &cell : m_cells) {
        if (cell.samples == 0)
            continue;
        std::array<Sample, 4> kept{cell.first, cell.min, cell.max, cell.last};
        std::sort(kept.begin(), kept.end(),
                  [](const Sample &a, const Sample &b) { return a.arrival < b.arrival; });
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (i > 0 && kept[i].arrival == kept[i - 1].arrival)
                continue;
            points.push_back({kept[i].x, kept[i].y});
        }
    }
    return points;
}

std::vector<M4Series::Column> M4Series::columns() const
{
    std::vector<Column> columns;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i].samples > 0)
            columns.push_back({m_grid.start(i), m_grid.end(i), m_cells[i].min.y, m_cells[i].max.y});
    }
    return columns;
}
