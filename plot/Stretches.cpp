#include "Stretches.h"

#include <algorithm>

Stretches::Stretches(std::size_t columns) : m_grid(columns), m_covered(m_grid.columns()) {}

void Stretches::add(double x, bool inStretch)
{
    x = placedX(x, m_latestX);
    if (!inStretch) {
        m_inStretch = false;
        return;
    }
    // A run's exchanges are joined each to the one before it, so each
    // covers only the columns since.
    const double from = m_inStretch ? std::min(m_previousX, x) : x;
    m_inStretch = true;
    m_previousX = x;
    while (!m_grid.holds(x)) {
        m_grid.doubleWidth();
        mergePairwise(m_covered, [](char earlier, char later) { return char(earlier || later); });
    }
    cover(m_grid.columnOf(from), m_grid.columnOf(x));
}

void Stretches::cover(std::size_t from, std::size_t to)
{
    for (std::size_t column = from; column <= to; ++column)
        m_covered[column] = true;
}

std::vector<Span> Stretches::spans() const
{
    return filledSpans(m_grid, m_covered, [](char covered) { return covered != 0; });
}
