/*
 * Checks the two calculations of how long an exchange takes, without waiting for any of it. An
 * answered exchange depends on the baud rate, an unanswered one on the timeout and the
 * repetitions. Each table row carries its expected duration and a name that becomes part of the
 * test's name, so names must be unique within a table and free of blanks.
 */
#include "LineTiming.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

using namespace standin;
using namespace std::chrono_literals;

namespace {

struct AnsweredCase {
    const char *name;
    uint32_t baud;
    std::chrono::microseconds lineTime;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the row's
// raw bytes.
void PrintTo(const AnsweredCase &row, std::ostream *out)
{
    *out << row.name;
}

class AnsweredExchangeTime : public ::testing::TestWithParam<AnsweredCase> {};

TEST_P(AnsweredExchangeTime, IsTwoFramesOfBitsAtTheBaudRateRoundedUp)
{
    // Only the baud rate varies. At 9600 the quotient is 22 916.67, so 22 917 µs are expected;
    // cutting the fraction off would give 22 916.
    const LineParameters line{.baud = GetParam().baud, .timeoutMs = 15, .repetitions = 2};
    EXPECT_EQ(answeredExchangeTime(line), GetParam().lineTime);
}

// 220 bits each: 220 000 000 µs divided by the baud rate, any fraction
// rounded up to the next microsecond.
INSTANTIATE_TEST_SUITE_P(
    Bauds, AnsweredExchangeTime,
    ::testing::Values(
        AnsweredCase{"slowest1200", 1200, 183'334us},
        AnsweredCase{"default9600", 9600, 22'917us},
        AnsweredCase{"fastest115200", 115200, 1'910us},
        AnsweredCase{"dividesExactly", 1100, 200'000us},
        AnsweredCase{"oneBaud", 1, 220'000'000us},
        AnsweredCase{"justOverOneMicrosecond", 219'999'999, 2us},
        AnsweredCase{"largestBaudStillTakesAMicrosecond", 4'294'967'295u, 1us}),
    [](const auto &info) { return std::string(info.param.name); });

struct UnansweredCase {
    const char *name;
    uint32_t timeoutMs;
    uint32_t repetitions;
    std::chrono::milliseconds waited;
};

void PrintTo(const UnansweredCase &row, std::ostream *out)
{
    *out << row.name;
}

class UnansweredExchangeTime : public ::testing::TestWithParam<UnansweredCase> {};

TEST_P(UnansweredExchangeTime, IsTheTimeoutForTheFirstSendingAndEachRepetition)
{
    // The first sending counts as well: 15 ms with 2 repetitions makes 15 * (1 + 2) = 45 ms.
    const LineParameters line{
        .baud = 9600, .timeoutMs = GetParam().timeoutMs, .repetitions = GetParam().repetitions};
    EXPECT_EQ(unansweredExchangeTime(line), GetParam().waited);
}

// In the last row 4 294 967 295 * 16 = 68 719 476 720 does not fit 32 bits, so the factors must be
// widened before they are multiplied.
INSTANTIATE_TEST_SUITE_P(
    Lines, UnansweredExchangeTime,
    ::testing::Values(
        UnansweredCase{"noRepetition", 15, 0, 15ms},
        UnansweredCase{"defaultLine", 15, 2, 45ms},
        UnansweredCase{"shortestTimeoutMostRepetitions", 1, 15, 16ms},
        UnansweredCase{"longestTimeoutNoRepetition", 65535, 0, 65'535ms},
        UnansweredCase{"longestTimeoutMostRepetitions", 65535, 15, 1'048'560ms},
        UnansweredCase{"productPast32Bits", 4'294'967'295u, 15, 68'719'476'720ms}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
