#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

// The time axis of a series whose end is not known in advance: a fixed
// number of columns, 1 ms wide at first, whose width doubles whenever an X
// falls beyond the last one, so that a second's run and a night's fit in the
// same memory. The width stays a power of two times 1 ms and each column
// starts at its index times the width, so the columns after a doubling hold
// exactly the two columns each replaces, to the last bit.
class ColumnGrid
{
public:
    static constexpr double FirstWidth = 0.001;

    explicit ColumnGrid(std::size_t columns);

    std::size_t columns() const { return m_columns; }
    double width() const { return m_width; }
    double start(std::size_t column) const { return static_cast<double>(column) * m_width; }
    double end(std::size_t column) const { return static_cast<double>(column + 1) * m_width; }

    // Whether X (finite, not below 0) falls in one of the columns.
    bool holds(double x) const;
    void doubleWidth() { m_width *= 2; }
    // The column X falls in, by the same bounds start() and end() give; X
    // must be one the grid holds.
    std::size_t columnOf(double x) const;

private:
    std::size_t m_columns;
    double m_width = FirstWidth;
};

// What a doubling does to what the columns hold: cell i becomes cells 2i and
// 2i + 1 merged, and the upper half is left empty (a Cell{}). MERGE takes the
// earlier cell and the later one.
template <class Cell, class Merge>
void mergePairwise(std::vector<Cell> &cells, Merge merge)
{
    // Cell i is written after cells 2i and 2i + 1 were read, and no later
    // step reads below 2i + 2, so the cells can be merged in place.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::size_t earlier = 2 * i;
        const std::size_t later = earlier + 1;
        Cell merged{};
        if (earlier < cells.size())
            merged = cells[earlier];
        if (later < cells.size())
            merged = merge(merged, cells[later]);
        cells[i] = merged;
    }
}

// A stretch of the time axis, from the start of one column to the end of
// another.
struct Span {
    double start = 0;
    double end = 0;
};

// The runs of neighbouring columns whose cells FILLED holds, each one span,
// in x order.
template <class Cell, class Filled>
std::vector<Span> filledSpans(const ColumnGrid &grid, const std::vector<Cell> &cells, Filled filled)
{
    std::vector<Span> spans;
    bool inSpan = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!filled(cells[i])) {
            inSpan = false;
            continue;
        }
        if (inSpan)
            spans.back().end = grid.end(i);
        else
            spans.push_back({grid.start(i), grid.end(i)});
        inSpan = true;
    }
    return spans;
}

// Where an event at X stands on the grid: an event still happened when its
// X is not finite, so it stands where the furthest X so far, LATEST, stands;
// none stands below 0. LATEST follows it.
inline double placedX(double x, double &latest)
{
    if (!std::isfinite(x))
        x = latest;
    if (!(x > 0))
        x = 0;
    if (x > latest)
        latest = x;
    return x;
}
