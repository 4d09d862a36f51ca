// The call-time statistics of a step and a run: percentiles by nearest rank,
// so each is one of the times taken, to the microsecond the reports show.

#include "CallTimes.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::microseconds;

CallTimes timesOf(std::initializer_list<int> values)
{
    CallTimes times;
    for (int value : values)
        times.add(microseconds(value));
    return times;
}

TEST(CallTimes, MinMeanPercentilesAndMax)
{
    const CallTimes times = timesOf({30, 10, 20, 50, 40});
    EXPECT_EQ(times.min(), microseconds(10));
    EXPECT_EQ(times.mean(), microseconds(30));
    EXPECT_EQ(times.percentile(50), microseconds(30));
    EXPECT_EQ(times.percentile(99), microseconds(50));
    EXPECT_EQ(times.percentile(0), microseconds(10));
    EXPECT_EQ(times.max(), microseconds(50));
}

TEST(CallTimes, NearestRankOfAHundred)
{
    CallTimes times;
    for (int value = 100; value >= 1; --value)
        times.add(microseconds(value));
    EXPECT_EQ(times.percentile(50), microseconds(50));
    EXPECT_EQ(times.percentile(99), microseconds(99));
}

TEST(CallTimes, MergedTimesCountAsOne)
{
    CallTimes run = timesOf({5});
    run.add(timesOf({1, 9}));
    EXPECT_EQ(run.count(), 3u);
    EXPECT_EQ(run.mean(), microseconds(5));
    EXPECT_EQ(run.percentile(50), microseconds(5));
}

// Times are kept by the microsecond they fall in; only the mean is exact.
TEST(CallTimes, CountsEachTimeInItsMicrosecond)
{
    CallTimes times;
    times.add(std::chrono::nanoseconds(1500));
    times.add(std::chrono::nanoseconds(1999));
    times.add(std::chrono::nanoseconds(3001));
    EXPECT_EQ(times.min(), microseconds(1));
    EXPECT_EQ(times.percentile(50), microseconds(1));
    EXPECT_EQ(times.percentile(99), microseconds(3));
    EXPECT_EQ(times.max(), microseconds(3));
    EXPECT_EQ(times.mean(), std::chrono::nanoseconds(2166));
}

TEST(CallTimes, NoTimesGiveZero)
{
    const CallTimes none;
    EXPECT_EQ(none.min(), microseconds(0));
    EXPECT_EQ(none.mean(), microseconds(0));
    EXPECT_EQ(none.percentile(99), microseconds(0));
}

} // namespace
