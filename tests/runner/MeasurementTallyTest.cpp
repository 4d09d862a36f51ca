// A step's measurement kept as its values come: the statistics of values
// far from zero, where a sum of squares loses them, and Cpk's cases. The
// figures expected were worked out with Python's statistics module, which
// computes in exact fractions, and Cpk's formula over them.

#include "MeasurementTally.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const std::size_t D1 = expectationKey("d1");

MeasurementResult tallied(const std::vector<double> &values, const Expected &expected,
                          std::size_t key = D1)
{
    MeasurementTally tally(key, Measurement{}, expected);
    for (double value : values)
        tally.add(MeasuredValue{value, 0});
    return tally.result();
}

// Within RELATIVE of EXPECTED.
void expectClose(double actual, double expected, double relative, const char *what)
{
    EXPECT_LE(std::fabs(actual - expected), relative * std::fabs(expected))
        << what << " " << actual << ", not " << expected;
}

// A mean around 10⁹ is held to a few units of its last place, 10⁻¹⁶ of it;
// Cpk's distance from it to a limit a few units away keeps 10⁻⁷ of that.
constexpr double MeanPrecision = 1e-15;
constexpr double SpreadPrecision = 1e-9;
constexpr double CpkPrecision = 1e-6;

struct SpreadCase
{
    const char *what;
    std::vector<double> values;
    Limit limit;
    double min, mean, max, sd, cpk;
    uint64_t missed;
};

// Around 10⁹ a double's squares need 19 digits where it holds 16: the
// sum-of-squares formula gives these a variance of -170.7 and 1707
// where they have 30 and 13.97.
std::vector<double> farFromZero(const std::vector<double> &offsets)
{
    std::vector<double> values;
    for (double offset : offsets)
        values.push_back(1e9 + offset);
    return values;
}

std::vector<double> walkingFarFromZero()
{
    std::vector<double> offsets;
    for (int k = 1; k < 1000; ++k)
        offsets.push_back(k % 13);
    return farFromZero(offsets);
}

TEST(MeasurementTally, KeepsTheSpreadOfValuesFarFromZero)
{
    const SpreadCase cases[] = {
        // statistics.mean and statistics.stdev of 1e9 + 4, 7, 13, 16;
        // min(1e9 + 30 - mean, mean - 1e9) / (3 * sd).
        {"four values", farFromZero({4, 7, 13, 16}), Limit{{}, 1e9, 1e9 + 30}, 1e9 + 4, 1e9 + 10,
         1e9 + 16, 5.477225575051661, 0.6085806194501846, 0},
        // The same of 1e9 + k mod 13 for k from 1 to 999, of which 76 are
        // 1e9 + 12, above the max.
        {"999 values", walkingFarFromZero(), Limit{{}, 1e9, 1e9 + 11}, 1e9, 1e9 + 6, 1e9 + 12,
         3.7376382756708173, 0.44591438329262606, 76},
    };
    for (const SpreadCase &c : cases) {
        SCOPED_TRACE(c.what);
        const MeasurementResult r = tallied(c.values, c.limit);
        EXPECT_EQ(r.count, c.values.size());
        EXPECT_EQ(r.min, c.min);
        EXPECT_EQ(r.max, c.max);
        expectClose(r.mean, c.mean, MeanPrecision, "mean");
        ASSERT_TRUE(r.sd);
        expectClose(*r.sd, c.sd, SpreadPrecision, "sd");
        ASSERT_TRUE(r.cpk);
        expectClose(*r.cpk, c.cpk, CpkPrecision, "cpk");
        EXPECT_EQ(r.missed, c.missed);
    }
}

// Of 2.5, 3 and 4.5: mean 3.3333333333333335, sd 1.0408329997330663.
TEST(MeasurementTally, TakesCpkOnTheOneSideItsLimitsGive)
{
    const std::vector<double> values{2.5, 3.0, 4.5};
    struct
    {
        const char *what;
        Expected expected;
        std::size_t key;
        double cpk;
    } cases[] = {
        {"a min alone: (mean - 1) / 3sd", Limit{{}, 1, {}}, D1, 0.7472647177570734},
        {"a max alone: (5 - mean) / 3sd", Limit{{}, {}, 5}, D1, 0.5337605126836237},
        {"both: the nearer", Limit{{}, 1, 5}, D1, 0.5337605126836237},
        {"a call time's max", 5.0, expectationKey("max_ms"), 0.5337605126836237},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const MeasurementResult r = tallied(values, c.expected, c.key);
        ASSERT_TRUE(r.cpk);
        expectClose(*r.cpk, c.cpk, SpreadPrecision, "cpk");
    }
}

TEST(MeasurementTally, GivesNoCpkBelowTwoValuesWithoutSpreadOrForAnExactValue)
{
    const Limit range{{}, 0, 10};
    const MeasurementResult none = tallied({}, range);
    EXPECT_EQ(none.count, 0u);
    EXPECT_FALSE(none.sd);
    EXPECT_FALSE(none.cpk);
    const MeasurementResult one = tallied({4}, range);
    EXPECT_EQ(one.mean, 4);
    EXPECT_FALSE(one.sd);
    EXPECT_FALSE(one.cpk);
    const MeasurementResult same = tallied({4, 4, 4}, range);
    EXPECT_EQ(same.sd, 0.0);
    EXPECT_FALSE(same.cpk);
    const MeasurementResult exact = tallied({4, 5, 5}, Limit{5, {}, {}});
    EXPECT_TRUE(exact.sd);
    EXPECT_FALSE(exact.cpk);
    EXPECT_EQ(exact.low, 5.0);
    EXPECT_EQ(exact.high, 5.0);
    EXPECT_EQ(exact.missed, 1u);
}

// A value on a limit meets it; the values are shown with the most
// decimals any of them had.
TEST(MeasurementTally, CountsOnlyValuesBeyondTheLimitsAsMissed)
{
    MeasurementTally tally(D1, Measurement{}, Limit{{}, 1.5, 2.5});
    for (const MeasuredValue &value : {MeasuredValue{1.5, 1}, MeasuredValue{2.5, 3},
                                       MeasuredValue{1.49, 2}, MeasuredValue{2.51, 2}})
        tally.add(value);
    const MeasurementResult r = tally.result();
    EXPECT_EQ(r.missed, 2u);
    EXPECT_EQ(r.decimals, 3);
}

} // namespace
