/*
 * Adds each event to the count of its time column and reads the non-empty columns back, singly or
 * as joined spans.
 */
#include "EventColumns.h"


EventColumns::EventColumns(std::size_t columns) : m_grid(columns), m_counts(m_grid.columns()) {}

void EventColumns::add(double x, uint64_t count)
{
    // Returns before placedX(), so an add of nothing cannot move m_latestX.
    if (count == 0)
        return;
    x = placedX(x, m_latestX);
    // Grid and counts double together, or counts would sit under the wrong times: 600 columns
    // reach 0.6 s, so X = 1 doubles once, to 1.2 s.
    while (!m_grid.holds(x)) {
        m_grid.doubleWidth();
        mergePairwise(m_counts, [](uint64_t earlier, uint64_t later) { return earlier + later; });
    }
    m_counts[m_grid.columnOf(x)] += count;
    m_total += count;
}

std::vector<EventColumn> EventColumns::columns() const
{
    std::vector<EventColumn> columns;
    for (std::size_t i = 0; i < m_counts.size(); ++i) {
        if (m_counts[i] > 0)
            columns.push_back({m_grid.start(i), m_grid.end(i), m_counts[i]});
    }
    return columns;
}

std::vector<Span> EventColumns::spans() const
{
    return filledSpans(m_grid, m_counts, [](uint64_t count) { return count > 0; });
}
