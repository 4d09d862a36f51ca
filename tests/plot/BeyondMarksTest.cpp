/*
 * Draws charts whose values pass their limits, reads the marks for those values back out of the
 * SVG text and compares them with a table. A row's values go in twice, as points of the line and
 * as the plot's list of values beyond, so the two agree. Marks are compared by position, so the
 * order they are drawn in counts too. The last test sets a mark's height against the line's own
 * coordinates, and so needs no knowledge of the y scale.
 */
#include "SvgPlot.h"

#include "SvgTags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// A chart of 0 to 100 s, limits 9 and 11, centre 10.
LinePlot chartOf(std::vector<PlotPoint> beyond)
{
    LinePlot plot;
    plot.id = "control-chart";
    plot.xSpan = 100;
    plot.points = {{0, 10}, {50, 10.5}, {100, 9.5}};
    plot.points.insert(plot.points.end(), beyond.begin(), beyond.end());
    // Ordered by x alone, so a NaN y is harmless here; a NaN x would leave the comparison without
    // a valid order.
    std::sort(plot.points.begin(), plot.points.end(),
              [](const PlotPoint &a, const PlotPoint &b) { return a.x < b.x; });
    plot.min = 9;
    plot.max = 11;
    plot.equals = 10;
    // Moved last, as the insert above still copies from it.
    plot.beyond = std::move(beyond);
    return plot;
}

struct Mark {
    std::string side;
    uint64_t count;
    double from, to;
};

std::vector<Mark> marksOf(const std::string &svg)
{
    std::vector<Mark> marks;
    // at() throws where an attribute is missing, so a mark without its count or range fails the
    // test instead of reading as 0.
    for (const SvgTag &tag : tagsOfClass(svg, "beyond-mark"))
        marks.push_back({tag.attributes.at("data-side"), std::stoull(tag.attributes.at("data-count")),
                         std::stod(tag.attributes.at("data-from")),
                         std::stod(tag.attributes.at("data-to"))});
    return marks;
}

struct MarksCase {
    const char *name;
    std::vector<PlotPoint> beyond;
    std::vector<Mark> marks;   // in x order, below before above in a column
};

void PrintTo(const MarksCase &row, std::ostream *out)
{
    *out << row.name;
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// In BothSidesOfOneColumn, 40 / 0.175 is 228.6 and 40.05 / 0.175 is 228.9: one column, yet a mark
// for each side, the lower one first although its x is later.
const MarksCase cases[] = {
    {"NoneBeyond", {}, {}},
    {"OneAbove", {{20, 12}}, {{"above", 1, 20, 20}}},
    // A px column is 0.175 s here (the axis reaches 105 s): three values in one share
    // a mark, which tells all three.
    {"ThreeInOneColumn", {{31, 11.5}, {31.05, 13}, {31.1, 12}}, {{"above", 3, 31, 31.1}}},
    {"BothSidesOfOneColumn", {{40, 12}, {40.05, 8}}, {{"below", 1, 40.05, 40.05}, {"above", 1, 40, 40}}},
    {"TwoColumns", {{10, 8}, {90, 7}}, {{"below", 1, 10, 10}, {"below", 1, 90, 90}}},
    {"NotANumberLeftOut", {{60, nan}, {61, 12}}, {{"above", 1, 61, 61}}},
};

class BeyondMarks : public testing::TestWithParam<MarksCase> {};

TEST_P(BeyondMarks, EachValueBeyondTheLimitsIsInOneMarkOfItsColumnAndSide)
{
    const MarksCase &row = GetParam();
    const std::string svg = svgLinePlot(chartOf(row.beyond));
    const std::vector<Mark> marks = marksOf(svg);
    // Stops on a difference, since the loop indexes both lists with one counter.
    ASSERT_EQ(marks.size(), row.marks.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].side, row.marks[i].side) << i;
        EXPECT_EQ(marks[i].count, row.marks[i].count) << i;
        EXPECT_DOUBLE_EQ(marks[i].from, row.marks[i].from) << i;
        EXPECT_DOUBLE_EQ(marks[i].to, row.marks[i].to) << i;
    }
    // The leading ">" and the closing tag make this match a text element's whole content.
    const bool legend = svg.find(">beyond the limits</text>") != std::string::npos;
    EXPECT_EQ(legend, !row.beyond.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BeyondMarks, testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

// The mark sits where the farthest of its values is drawn: the diamond's
// top 5 px above it.
TEST(BeyondMarks, AtTheFarthestValueOfItsColumn)
{
    const std::string svg = svgLinePlot(chartOf({{31, 11.5}, {31.05, 13}, {31.1, 12}}));
    const auto marks = tagsOfClass(svg, "beyond-mark");
    ASSERT_EQ(marks.size(), 1u);
    const std::string &d = marks.front().attributes.at("d");
    const double top = std::stod(d.substr(d.find(',') + 1));
    const std::string points = tagsOfClass(svg, "series").front().attributes.at("points");
    // The highest value drawn is the smallest y of the line.
    double highest = 1e9;
    // In "x,y x,y" each comma stands before a y, and stod stops at the space after it.
    for (std::size_t at = points.find(','); at != std::string::npos; at = points.find(',', at + 1))
        highest = std::min(highest, std::stod(points.substr(at + 1)));
    EXPECT_DOUBLE_EQ(top + 5, highest);
}

} // namespace
