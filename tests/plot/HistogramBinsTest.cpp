// The call-time histogram as its reader sees it, read back from its SVG:
// bars wide enough to see, 20 to 60 bins of a round step, every value in
// the bar that says it holds it, and a break on an axis that does not start
// at 0. The counts expected are counted here from the values themselves.

#include "SvgPlot.h"
#include "SvgTags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using ValueCounts = std::vector<std::pair<double, uint64_t>>;

struct Bar {
    double x, width;
    double from, to;   // as its title says: "3 in 23.06–23.065"
    uint64_t count;
};

std::vector<Bar> barsOf(const std::string &svg)
{
    std::vector<Bar> bars;
    const std::regex bar("<rect class=\"bar\" data-count=\"([0-9]+)\" x=\"([^\"]+)\" "
                         "y=\"[^\"]+\" width=\"([^\"]+)\"[^>]*><title>[0-9]+ in "
                         "([^<\u2013]+)\u2013([^<]+)</title>");
    for (std::sregex_iterator it(svg.begin(), svg.end(), bar), end; it != end; ++it)
        bars.push_back({std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                        std::stod((*it)[5]), std::stoull((*it)[1])});
    return bars;
}

// 1, 2 or 5 × 10^n, to the rounding of the titles' decimals.
bool roundStep(double step)
{
    const double power = std::pow(10, std::floor(std::log10(step) + 1e-9));
    const double mantissa = step / power;
    for (const double round : {1.0, 2.0, 5.0, 10.0}) {
        if (std::fabs(mantissa - round) < 1e-6)
            return true;
    }
    return false;
}

// Call times to the microsecond, as a step's are counted.
ValueCounts microseconds(std::initializer_list<int64_t> times)
{
    ValueCounts counts;
    for (const int64_t us : times)
        counts.push_back({double(us) / 1000.0, 1});
    return counts;
}

ValueCounts spread(double from, double to, int n)
{
    ValueCounts counts;
    for (int i = 0; i < n; ++i)
        counts.push_back({std::round((from + (to - from) * i / (n - 1)) * 1000) / 1000, 1 + i % 3});
    return counts;
}

struct HistogramCase {
    const char *name;
    ValueCounts values;
    std::optional<double> limit;
    bool axisFromZero;
    bool limitOnTheAxis;
};

void PrintTo(const HistogramCase &row, std::ostream *out)
{
    *out << row.name;
}

const HistogramCase cases[] = {
    // A serial line's replies of 20 to 50 ms under a limit of 50 ms: bins
    // of 1 ms, so few that the axis can start at 0.
    {"TwentyToFiftyMs", spread(20, 50, 300), 50, true, true},
    {"ThirtyToFortyMs", spread(30, 40, 300), 50, false, false},
    // The alarm example's sends: 23.063 to 23.301 ms, limit 50 far off.
    {"QuarterMsOfJitter", microseconds({23063, 23206, 23301, 23198, 23150}), 50, false, false},
    {"ThreeSecondsAndATenth", microseconds({3000163, 3000288, 3000200}), std::nullopt, false,
     false},
    {"NearZero", spread(0.2, 3, 40), 5, true, true},
    {"OneTime", microseconds({12000}), std::nullopt, false, false},
    {"OneMicrosecond", microseconds({1, 1, 1}), std::nullopt, true, false},
    {"AllAboveTheLimit", spread(21.5, 29.25, 12), 20, false, true},
    {"LimitFarBelow", spread(900, 1000, 50), 7, false, false},
};

class HistogramBinsTest : public testing::TestWithParam<HistogramCase> {};

TEST_P(HistogramBinsTest, RoundBinsWideEnoughToSeeAcrossTheValues)
{
    const HistogramCase &row = GetParam();
    Histogram histogram = readableHistogramOf(row.values, 0.001, row.limit);
    histogram.id = "call-time-histogram";
    histogram.limit = row.limit;
    const std::string svg = svgHistogram(histogram);
    const std::vector<Bar> bars = barsOf(svg);

    ASSERT_GE(bars.size(), 20u);
    ASSERT_LE(bars.size(), 60u);
    const double step = bars[0].to - bars[0].from;
    EXPECT_TRUE(roundStep(step)) << step;
    EXPECT_GE(step, 0.001 - 1e-12);
    double areaWidth = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_GE(bars[i].width, 2.0) << "bar " << i;
        EXPECT_NEAR(bars[i].to - bars[i].from, step, step * 1e-6) << "bar " << i;
        if (i > 0) {
            EXPECT_NEAR(bars[i].from, bars[i - 1].to, step * 1e-6) << "bar " << i;
            EXPECT_GT(bars[i].x, bars[i - 1].x);
        }
        uint64_t inside = 0;
        for (const auto &[value, count] : row.values)
            inside += value >= bars[i].from - 1e-9 && value < bars[i].to - 1e-9 ? count : 0;
        EXPECT_EQ(bars[i].count, inside) << "bar " << i << " " << bars[i].from;
        areaWidth += bars[i].width;
    }
    // The bars fill the axis but for their gaps: it spans the bins alone.
    EXPECT_GE(bars.front().x, 64);
    EXPECT_LE(bars.front().x, 65);
    EXPECT_GE(bars.back().x + bars.back().width, 663);
    // Each width is written to a tenth of a px, rounded.
    EXPECT_GE(areaWidth, 600 - bars.size() * 1.1 - 0.5);

    // The values span 20 to 51 bins; the empty ones beyond only reach 0 or
    // the limit.
    double low = row.values.front().first;
    double high = low;
    for (const auto &[value, count] : row.values) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_EQ(bars.front().from == 0, row.axisFromZero);
    EXPECT_EQ(tagsOfClass(svg, "axis-break").size(), row.axisFromZero ? 0u : 1u);
    EXPECT_EQ(tagsOfClass(svg, "limit").size(), row.limitOnTheAxis ? 1u : 0u);
    if (row.limit && !row.limitOnTheAxis) {
        EXPECT_NE(svg.find(*row.limit > high ? "beyond the axis" : "below the axis"),
                  std::string::npos);
    }
    if (high - low >= 0.02) {
        EXPECT_GE((high - low) / step, 19.0);
        EXPECT_LE((high - low) / step, 51.0);
    }
}

INSTANTIATE_TEST_SUITE_P(CallTimes, HistogramBinsTest, testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
