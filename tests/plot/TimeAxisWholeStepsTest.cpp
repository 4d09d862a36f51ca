// Spans of exactly seven readable steps: a time axis has room for seven
// intervals, so such a span is ticked by that step and ends on itself,
// where a step one size up would leave fewer, coarser ticks and an axis
// beyond the span.

#include "AxisTicks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct WholeStepsCase {
    const char *name;
    double span;
    const char *unit;
    std::vector<std::string> labels;
};

void PrintTo(const WholeStepsCase &row, std::ostream *out)
{
    *out << row.name;
}

class TimeAxisOfWholeSteps : public testing::TestWithParam<WholeStepsCase> {};

TEST_P(TimeAxisOfWholeSteps, TicksBySevenStepsAndEndsOnTheSpan)
{
    const WholeStepsCase &row = GetParam();
    const Axis axis = timeAxis(row.span);
    EXPECT_EQ(axis.unit, row.unit);
    std::vector<std::string> labels;
    for (const Tick &tick : axis.ticks)
        labels.push_back(tick.label);
    EXPECT_EQ(labels, row.labels);
    EXPECT_EQ(axis.low, 0);
    EXPECT_DOUBLE_EQ(axis.high, row.span);
}

const WholeStepsCase wholeStepsCases[] = {
    {"SevenMilliseconds", 0.007, "s",
     {"0", "0.001", "0.002", "0.003", "0.004", "0.005", "0.006", "0.007"}},
    {"ThreeAndAHalfSeconds", 3.5, "s", {"0", "0.5", "1", "1.5", "2", "2.5", "3", "3.5"}},
    {"SevenSeconds", 7, "s", {"0", "1", "2", "3", "4", "5", "6", "7"}},
    {"FourteenSeconds", 14, "s", {"0", "2", "4", "6", "8", "10", "12", "14"}},
    {"ThirtyFiveSeconds", 35, "s", {"0", "5", "10", "15", "20", "25", "30", "35"}},
    {"SeventySeconds", 70, "s", {"0", "10", "20", "30", "40", "50", "60", "70"}},
    {"HundredAndFiveSeconds", 105, "s", {"0", "15", "30", "45", "60", "75", "90", "105"}},
    {"SevenMinutes", 7 * 60, "min", {"0", "1", "2", "3", "4", "5", "6", "7"}},
    {"FourteenMinutes", 14 * 60, "min", {"0", "2", "4", "6", "8", "10", "12", "14"}},
    {"FourteenHours", 14 * 3600, "h", {"0", "2", "4", "6", "8", "10", "12", "14"}},
    {"SeventyHours", 70 * 3600, "h", {"0", "10", "20", "30", "40", "50", "60", "70"}},
    {"TwoHundredAndTenHours", 210 * 3600, "h",
     {"0", "30", "60", "90", "120", "150", "180", "210"}},
};
INSTANTIATE_TEST_SUITE_P(Spans, TimeAxisOfWholeSteps, testing::ValuesIn(wholeStepsCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
