// Equal extremes in the M4 reduction: of two samples alike, the earlier one
// stands for both, in a column and when a doubling merges two columns. So a
// flat stretch draws its first and last sample only, however many columns it
// was gathered in, and the same samples draw the same points.

#include "M4Series.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Point {
    double x;
    double y;
};

bool operator==(const Point &a, const Point &b)
{
    return a.x == b.x && a.y == b.y;
}

void PrintTo(const Point &point, std::ostream *out)
{
    *out << '(' << point.x << ", " << point.y << ')';
}

struct TieCase {
    const char *name;
    std::size_t columns;
    std::vector<Point> samples;
    std::vector<Point> drawn;
};

void PrintTo(const TieCase &row, std::ostream *out)
{
    *out << row.name;
}

class M4SeriesTies : public testing::TestWithParam<TieCase> {};

TEST_P(M4SeriesTies, TheEarlierOfEqualExtremesIsDrawn)
{
    const TieCase &row = GetParam();
    M4Series series(row.columns);
    for (const Point &sample : row.samples)
        series.add(sample.x, sample.y);
    std::vector<Point> drawn;
    for (const PlotPoint &point : series.points())
        drawn.push_back({point.x, point.y});
    EXPECT_EQ(drawn, row.drawn);
}

// 16 samples of one value 0.5 ms apart on two columns, 1 ms wide at first
// and doubled twice to hold them all: eight samples in each, gathered from
// merged columns.
std::vector<Point> flatRun()
{
    std::vector<Point> samples;
    for (int i = 0; i < 16; ++i)
        samples.push_back({i * 0.0005, 7});
    return samples;
}

const TieCase tieCases[] = {
    {"EqualMinimaInAColumn",
     1,
     {{0, 5}, {0.0001, 1}, {0.0002, 3}, {0.0003, 1}, {0.0004, 4}},
     {{0, 5}, {0.0001, 1}, {0.0004, 4}}},
    {"EqualMaximaInAColumn",
     1,
     {{0, 2}, {0.0001, 9}, {0.0002, 3}, {0.0003, 9}, {0.0004, 4}},
     {{0, 2}, {0.0001, 9}, {0.0004, 4}}},
    {"AStepAfterAFlatStretch", 1, {{0, 0}, {0.0001, 0}, {0.0002, 5}}, {{0, 0}, {0.0002, 5}}},
    // Two columns of 1 ms, and a sample at 2 ms that doubles their width,
    // so that the first column then holds what both held.
    {"EqualMinimaOfMergedColumns",
     2,
     {{0, 5}, {0.0004, 1}, {0.0006, 3}, {0.0010, 4}, {0.0014, 1}, {0.0016, 4}, {0.0020, 2}},
     {{0, 5}, {0.0004, 1}, {0.0016, 4}, {0.0020, 2}}},
    {"EqualMaximaOfMergedColumns",
     2,
     {{0, 1}, {0.0004, 9}, {0.0006, 3}, {0.0010, 4}, {0.0014, 9}, {0.0016, 4}, {0.0020, 2}},
     {{0, 1}, {0.0004, 9}, {0.0016, 4}, {0.0020, 2}}},
    {"AFlatRunAcrossDoublings",
     2,
     flatRun(),
     {{0, 7}, {7 * 0.0005, 7}, {8 * 0.0005, 7}, {15 * 0.0005, 7}}},
};
INSTANTIATE_TEST_SUITE_P(Samples, M4SeriesTies, testing::ValuesIn(tieCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
