/*
 * Holds the time limit of a call, before and after an interrupt, to a table of line parameters and
 * asked limits. Each row goes through callLimit once and both results are compared. An asked limit
 * replaces the normal one even when it is longer than the line's, but not the one after an
 * interrupt, which stays the line's own, or 30 s without a line.
 */
#include "CallLimits.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using std::chrono::milliseconds;

struct LimitCase
{
    const char *name;
    std::optional<LineParameters> line;
    std::optional<milliseconds> asked;
    // With a line and nothing asked, 1000 ms and no repetitions give 1000 × (1 + 0) + 5000 = 6000
    // ms. The largest line's product, about 1.8 × 10^19 ms, exceeds a signed 64-bit count, so its
    // limit is held at a year.
    milliseconds normal;
    milliseconds afterInterrupt;
};

class CallLimitsTest : public ::testing::TestWithParam<LimitCase>
{
};

TEST_P(CallLimitsTest, GivesTheLimitAndTheOneAfterAnInterrupt)
{
    const LimitCase &limitCase = GetParam();
    const CallLimit limit = callLimit(limitCase.line, limitCase.asked);
    EXPECT_EQ(limit.normal, limitCase.normal);
    EXPECT_EQ(limit.afterInterrupt, limitCase.afterInterrupt);
}

// 15 ms × (1 + 2) + 5 s = 5045 ms; a year is 31,536,000,000 ms.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallLimitsTest,
    ::testing::Values(
        LimitCase{"WithoutLine", std::nullopt, std::nullopt, milliseconds(30000),
                  milliseconds(30000)},
        LimitCase{"ByTheLine", LineParameters{9600, 15, 2}, std::nullopt, milliseconds(5045),
                  milliseconds(5045)},
        LimitCase{"NoRepetitions", LineParameters{9600, 1000, 0}, std::nullopt,
                  milliseconds(6000), milliseconds(6000)},
        LimitCase{"ZeroTimeout", LineParameters{9600, 0, 7}, std::nullopt, milliseconds(5000),
                  milliseconds(5000)},
        LimitCase{"AskedShorter", LineParameters{9600, 15, 2}, milliseconds(500),
                  milliseconds(500), milliseconds(5045)},
        LimitCase{"AskedLongerThanTheLine", LineParameters{9600, 15, 2}, milliseconds(600000),
                  milliseconds(600000), milliseconds(5045)},
        LimitCase{"AskedWithoutLine", std::nullopt, milliseconds(60000), milliseconds(60000),
                  milliseconds(30000)},
        LimitCase{"LargestLine", LineParameters{0, 0xFFFFFFFF, 0xFFFFFFFF}, std::nullopt,
                  milliseconds(31536000000), milliseconds(31536000000)}),
    [](const ::testing::TestParamInfo<LimitCase> &info) { return info.param.name; });

} // namespace
