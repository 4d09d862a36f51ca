/*
 * Checks the path of a results timeout from the option's text to milliseconds, from there to the
 * whole seconds of a login, and back to text for a person. A text that is not a plain positive
 * number within the range gives no value.
 */
#include "ResultsTarget.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

struct TimeoutCase
{
    std::string text;
    std::optional<milliseconds> timeout;
};

TEST(ResultsTimeout, ReadsPositiveSecondsOnly)
{
    // A tenth of a millisecond becomes 1 ms, so a positive time does not turn into zero. The
    // longest is a day, 86400 s, itself included; signs, exponents, units and leading spaces are
    // refused.
    const TimeoutCase cases[] = {
        {"10", milliseconds(10'000)}, {"2.5", milliseconds(2'500)},
        {"0.0001", milliseconds(1)},  {"86400", milliseconds(86'400'000)},
        {"86400.001", std::nullopt},  {"0", std::nullopt},
        {"0.0", std::nullopt},        {"-1", std::nullopt},
        {"", std::nullopt},           {"ten", std::nullopt},
        {"10s", std::nullopt},        {"1e3", std::nullopt},
        {"nan", std::nullopt},        {"inf", std::nullopt},
        {" 10", std::nullopt}};
    for (const TimeoutCase &each : cases)
        EXPECT_EQ(resultsTimeout(each.text), each.timeout) << each.text;
}

// ODBC's login timeout is whole seconds, and 0 there would be no timeout.
TEST(ResultsTimeout, LoginRoundsUpToWholeSeconds)
{
    EXPECT_EQ(loginTimeout(milliseconds(1)), seconds(1));
    EXPECT_EQ(loginTimeout(milliseconds(2'000)), seconds(2));
    EXPECT_EQ(loginTimeout(milliseconds(2'001)), seconds(3));
}

TEST(ResultsTimeout, TextShowsSecondsWithTheirDecimals)
{
    // Trailing zeros are dropped, but those within the decimals stay: 1020 ms is "1.02 s".
    EXPECT_EQ(timeoutText(milliseconds(10'000)), "10 s");
    EXPECT_EQ(timeoutText(milliseconds(2'500)), "2.5 s");
    EXPECT_EQ(timeoutText(milliseconds(1)), "0.001 s");
    EXPECT_EQ(timeoutText(milliseconds(1'020)), "1.02 s");
}

} // namespace
