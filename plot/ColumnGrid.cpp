#include "ColumnGrid.h"

#include <algorithm>
#include <cmath>

ColumnGrid::ColumnGrid(std::size_t columns) : m_columns(std::max<std::size_t>(columns, 1)) {}

bool ColumnGrid::holds(double x) const
{
    // Once the product overflows to infinity, every finite X is held, long
    // before the width itself could.
    return x < static_cast<double>(m_columns) * m_width;
}

std::size_t ColumnGrid::columnOf(double x) const
{
    // The quotient can round across a bound that start() and end() place a
    // bit differently; the bounds decide.
    const double estimate = std::floor(x / m_width);
    std::size_t column = 0;
    if (estimate >= static_cast<double>(m_columns - 1))
        column = m_columns - 1;
    else if (estimate > 0)
        column = static_cast<std::size_t>(estimate);
    while (column > 0 && x < start(column))
        --column;
    while (column + 1 < m_columns && x >= end(column))
        ++column;
    return column;
}
