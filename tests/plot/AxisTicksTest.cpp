/*
 * Checks that valueAxis and timeAxis choose round, evenly spaced ticks round a range and label
 * them correctly. A table row gives the input and the expected labels, and
 * expectEvenlyLabelledTicks adds the rules both kinds of axis share, tying ticks, labels, bounds
 * and scale together. Ranges that are empty, reversed, tiny, huge or not finite are in the tables
 * too, since they must still give a usable axis. The last test repeats some calls under a
 * decimal-comma locale.
 */
#include "AxisTicks.h"

#include "CommaLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

std::vector<std::string> labelsOf(const Axis &axis)
{
    std::vector<std::string> labels;
    for (const Tick &tick : axis.ticks)
        labels.push_back(tick.label);
    return labels;
}

double parsed(const std::string &label)
{
    // from_chars leaves the value untouched when it can't parse, so a broken label yields NaN,
    // which equals no tick value and fails the comparison. It also ignores the locale, so the
    // check reads a point even while a comma locale is active.
    double value = notANumber;
    std::from_chars(label.data(), label.data() + label.size(), value);
    return value;
}

// What holds for every axis: ticks rising at an even step from low to high,
// each label the tick's value written out, in the axis' unit.
void expectEvenlyLabelledTicks(const Axis &axis)
{
    // A fatal failure leaves this helper at once, before front(), back() and ticks[1] are read
    // from a list too short for them.
    ASSERT_GE(axis.ticks.size(), 2u);
    EXPECT_EQ(axis.low, axis.ticks.front().value);
    EXPECT_EQ(axis.high, axis.ticks.back().value);
    EXPECT_TRUE(std::isfinite(axis.low));
    EXPECT_TRUE(std::isfinite(axis.high));
    const double step = axis.ticks[1].value - axis.ticks[0].value;
    EXPECT_GT(step, 0);
    for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
        const Tick &tick = axis.ticks[i];
        SCOPED_TRACE(testing::Message() << "tick " << i << " \"" << tick.label << '"');
        EXPECT_EQ(tick.label.find(','), std::string::npos);
        // Labels count in the axis' unit and tick values in the unit of the input: on the
        // two-minute axis the label 0.5 times the scale 60 must be exactly the tick value 30.
        EXPECT_EQ(parsed(tick.label) * axis.scale, tick.value);
        if (i > 0) {
            EXPECT_NEAR(tick.value - axis.ticks[i - 1].value, step, step * 1e-9);
        }
    }
}

struct ValueAxisCase {
    const char *name;
    double low;
    double high;
    int ticks;
    std::vector<std::string> labels;
};

void PrintTo(const ValueAxisCase &row, std::ostream *out)
{
    *out << row.name;
}

class ValueAxisTest : public testing::TestWithParam<ValueAxisCase> {};

TEST_P(ValueAxisTest, TicksAtRoundStepsCoverTheRange)
{
    const ValueAxisCase &row = GetParam();
    const Axis axis = valueAxis(row.low, row.high, row.ticks);
    if (!row.labels.empty()) {
        EXPECT_EQ(labelsOf(axis), row.labels);
    }
    EXPECT_TRUE(axis.unit.empty());
    EXPECT_EQ(axis.scale, 1);
    expectEvenlyLabelledTicks(axis);
    // Both ends are compared with both bounds, so a reversed range such as 10 to 0 must be covered
    // as well. Ends that are not finite or reach 1e300 are left out: for the range of -1e308 to
    // 1e308 coverage is not required.
    for (const double value : {row.low, row.high}) {
        if (std::isfinite(value) && std::fabs(value) < 1e300) {
            EXPECT_LE(axis.low, value);
            EXPECT_GE(axis.high, value);
        }
    }
    // Round steps can give more ticks than asked for: the single value 5 gets seven for six. A
    // request below two counts as two here, so asking for none allows up to five.
    EXPECT_LE(axis.ticks.size(), static_cast<std::size_t>(std::max(row.ticks, 2) + 3));
}

// An empty list of labels: only what holds for every axis is checked.
const ValueAxisCase valueAxisCases[] = {
    {"ZeroToOne", 0, 1, 6, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
    {"WidenedToTheTicksRoundIt", 0.03, 0.9, 6, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
    {"AcrossZero", -3.7, 2.2, 6, {"-4", "-2", "0", "2", "4"}},
    {"QuarterDecimals", 0.2, 0.45, 6, {"0.2", "0.25", "0.3", "0.35", "0.4", "0.45"}},
    {"NegativeHalves", -4, -2, 5, {"-4", "-3.5", "-3", "-2.5", "-2"}},
    {"Millions",
     1e6,
     2e6,
     6,
     {"1000000", "1200000", "1400000", "1600000", "1800000", "2000000"}},
    {"SmallDecimals", 0.001, 0.0012, 6, {"0.001", "0.00105", "0.0011", "0.00115", "0.0012"}},
    {"Reversed", 10, 0, 6, {"0", "2", "4", "6", "8", "10"}},
    {"FewTicks", 0, 100, 3, {"0", "50", "100"}},
    {"OneValue", 5, 5, 6, {"4.4", "4.6", "4.8", "5", "5.2", "5.4", "5.6"}},
    {"OneNegativeValue", -250, -250, 6, {"-280", "-270", "-260", "-250", "-240", "-230", "-220"}},
    {"Zero", 0, 0, 6, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
    {"NotANumber", notANumber, notANumber, 6, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
    {"InfiniteBothWays", -infinity, infinity, 6, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
    {"OneEndNotANumber", notANumber, 3, 6, {"2.6", "2.8", "3", "3.2", "3.4"}},
    {"NoTicksAskedFor", 0, 1, 0, {"0", "1"}},
    {"Huge", -1e308, 1e308, 6, {}},
    {"TinyAcrossZero", -1e-300, 1e-300, 6, {"-1", "-0.5", "0", "0.5", "1"}},
    {"TinyBelowZero", -1e-300, -1e-301, 6, {"-1", "-0.8", "-0.6", "-0.4", "-0.2", "0"}},
    {"NarrowerThanTheValuesRounding", 1e16, 1e16 + 4, 6, {}},
    {"ManyTicks", 0, 1, 1000, {}},
};
// GoogleTest builds the test's name from this text, so the names in the table must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ranges, ValueAxisTest, testing::ValuesIn(valueAxisCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct TimeAxisCase {
    const char *name;
    double span;
    const char *unit;
    // How many seconds make one unit of the labels.
    double scale;
    std::vector<std::string> labels;
};

void PrintTo(const TimeAxisCase &row, std::ostream *out)
{
    *out << row.name;
}

class TimeAxisTest : public testing::TestWithParam<TimeAxisCase> {};

TEST_P(TimeAxisTest, CountsInTheUnitTheSpanNeeds)
{
    const TimeAxisCase &row = GetParam();
    const Axis axis = timeAxis(row.span);
    EXPECT_EQ(axis.unit, row.unit);
    EXPECT_EQ(axis.scale, row.scale);
    EXPECT_EQ(labelsOf(axis), row.labels);
    EXPECT_EQ(axis.low, 0);
    if (std::isfinite(row.span)) {
        EXPECT_GE(axis.high, row.span);
    }
    expectEvenlyLabelledTicks(axis);
}

// The unit changes when the span reaches two of the next one: 119.9 stays in seconds, 120 counts
// in minutes and 7200 in hours. A span that is zero, negative or NaN gets the axis from 0 to 1 s.
const TimeAxisCase timeAxisCases[] = {
    {"Nothing", 0, "s", 1, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
    {"NotANumber", notANumber, "s", 1, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
    {"Negative", -5, "s", 1, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
    {"UnderAMillisecond", 0.0004, "s", 1, {"0", "0.0002", "0.0004", "0.0006", "0.0008", "0.001"}},
    {"FiftyNineSeconds", 59, "s", 1, {"0", "10", "20", "30", "40", "50", "60"}},
    {"NinetySeconds", 90, "s", 1, {"0", "15", "30", "45", "60", "75", "90"}},
    {"JustUnderTwoMinutes", 119.9, "s", 1, {"0", "30", "60", "90", "120"}},
    {"TwoMinutes", 120, "min", 60, {"0", "0.5", "1", "1.5", "2"}},
    {"ThirtyMinutes", 1800, "min", 60, {"0", "5", "10", "15", "20", "25", "30"}},
    {"TwoHours", 7200, "h", 3600, {"0", "0.5", "1", "1.5", "2"}},
    {"TenHours", 36000, "h", 3600, {"0", "2", "4", "6", "8", "10"}},
    {"ThreeDays", 72 * 3600, "h", 3600, {"0", "15", "30", "45", "60", "75"}},
    {"MillionHours", 3.6e9, "h", 3600, {"0", "200000", "400000", "600000", "800000", "1000000"}},
};
INSTANTIATE_TEST_SUITE_P(Spans, TimeAxisTest, testing::ValuesIn(timeAxisCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AxisTicks, LabelsKeepTheDecimalPointInACommaLocale)
{
    const CommaLocale comma;
    // GTEST_SKIP returns from the test, so a system without such a locale reports a skip instead
    // of passing unchecked. The destructor of comma still runs on that way out.
    if (!comma.active())
        GTEST_SKIP() << "no Czech or German locale installed";
    // The parentheses round the vector keep the preprocessor from taking the commas in its braces
    // as separators of macro arguments.
    EXPECT_EQ(labelsOf(valueAxis(0.2, 0.45)),
              (std::vector<std::string>{"0.2", "0.25", "0.3", "0.35", "0.4", "0.45"}))
        << comma.name();
    EXPECT_EQ(labelsOf(valueAxis(-4, -2, 5)),
              (std::vector<std::string>{"-4", "-3.5", "-3", "-2.5", "-2"}));
    EXPECT_EQ(labelsOf(timeAxis(7200)), (std::vector<std::string>{"0", "0.5", "1", "1.5", "2"}));
}

} // namespace
