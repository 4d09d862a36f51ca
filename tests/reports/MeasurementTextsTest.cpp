// A measurement's line on the terminal and in JUnit, at the edges of its
// rules: one value or many or none, the decimals of whole numbers, Cpk's
// precision on either side of 10, and a zero that rounds from below.

#include "MeasurementTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// COUNT picks the form of the line: 0 reads "no value", 1 shows the value alone, and more list n,
// min, mean and max. A limit left empty is open on that side. MISSED and CPK come last with
// defaults, as few cases need them.
MeasurementResult measured(std::string name, std::string unit, int decimals, uint64_t count,
                           double min, double mean, double max, std::optional<double> sd,
                           std::optional<double> low, std::optional<double> high,
                           uint64_t missed = 0, std::optional<double> cpk = {})
{
    MeasurementResult m;
    m.name = std::move(name);
    m.unit = std::move(unit);
    m.decimals = decimals;
    m.count = count;
    m.min = min;
    m.mean = mean;
    m.max = max;
    m.sd = sd;
    m.low = low;
    m.high = high;
    m.missed = missed;
    m.cpk = cpk;
    return m;
}

TEST(MeasurementTexts, ShowTheFiguresBesideTheLimits)
{
    // With 0 decimals, min and max stay whole while mean and σ get two places: 57.4 reads 57.40
    // and 0.5477 reads 0.55. Limits keep their own short form, 11.5 beside 12.030, and equal
    // limits read "exactly". -0.0004 V rounds to zero at three decimals and must lose its minus
    // sign.
    const struct
    {
        MeasurementResult measurement;
        const char *text;
    } cases[] = {
        {measured("supply voltage", "V", 3, 1, 12.03, 12.03, 12.03, {}, 11.5, 12.5),
         "supply voltage 12.030 V (11.5 to 12.5)"},
        {measured("d1", "", 0, 1, 57, 57, 57, {}, 57, 57), "d1 57 (exactly 57)"},
        {measured("supply voltage", "V", 3, 500, 12.011, 12.0304, 12.049, 0.0061, 11.5, 12.5, 0,
                  26.54),
         "supply voltage [V]: n 500, min 12.011, mean 12.030, max 12.049, σ 0.006, Cpk 26.5 "
         "(11.5 to 12.5)"},
        {measured("d1", "", 0, 5, 57, 57.4, 58, 0.5477, 57, 58, 0, 0.2434),
         "d1: n 5, min 57, mean 57.40, max 58, σ 0.55, Cpk 0.24 (57 to 58)"},
        {measured("reply time", "ms", 3, 20, 23.034, 48.5, 61.2, 9.1, {}, 50, 3, 0.05),
         "reply time [ms]: n 20, min 23.034, mean 48.500, max 61.200, σ 9.100, Cpk 0.05, "
         "missed 3 (at most 50)"},
        {measured("temperature", "°C", 1, 0, 0, 0, 0, {}, -40, {}),
         "temperature [°C]: no value (at least -40)"},
        {measured("d3", "", 0, 3, 5, 5, 5, 0.0, 5, 5), "d3: n 3, min 5, mean 5.00, max 5, σ 0.00 "
                                                        "(exactly 5)"},
        {measured("offset", "V", 3, 1, -0.0004, -0.0004, -0.0004, {}, -1, 1),
         "offset 0.000 V (-1 to 1)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(measurementText(c.measurement), c.text);
}

TEST(MeasurementTexts, GiveCpkToTheHundredthBelowTenAndToTheTenthFromTen)
{
    // The rounded figure decides the precision, not the raw one: 9.996 would round to 10.00 at two
    // places, so it is given as 10.0, and -9.996 likewise by its size. -10.25 lies exactly halfway
    // and goes to the even digit, -10.2. -0.004 loses its sign.
    const struct
    {
        double cpk;
        const char *text;
    } cases[] = {
        {1.333, "1.33"}, {9.99, "9.99"}, {9.996, "10.0"}, {-9.996, "-10.0"}, {10, "10.0"},
        {26.54, "26.5"}, {10436.44, "10436.4"},
        {-0.5, "-0.50"}, {-10.25, "-10.2"}, {-0.004, "0.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cpkText(c.cpk), c.text) << c.cpk;
}

} // namespace
