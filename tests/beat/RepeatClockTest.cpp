#include "RepeatClock.h"

#include <gtest/gtest.h>

#include <chrono>

#include <vector>

namespace {

using std::chrono::milliseconds;
using TimePoint = RepeatClock::Clock::time_point;

TimePoint at(int ms)
{
    return TimePoint(milliseconds(ms));
}

// A window on one thread: it sleeps until the clock says the next tick is
// due, wakes that many milliseconds late (taken in turn from `lateMs`, as a
// real timer does), runs an exchange of the given length, and notes when
// each one began.
std::vector<int> exchangeStarts(int sendMs, int untilMs, int intervalMs = 100,
                                const std::vector<int> &lateMs = {0})
{
    RepeatClock clock{milliseconds(intervalMs)};
    clock.start(at(0));
    std::vector<int> starts;
    TimePoint now = at(0);
    std::size_t wakes = 0;
    while (now < at(untilMs)) {
        now += clock.untilNextTick(now) + milliseconds(lateMs[wakes++ % lateMs.size()]);
        if (!clock.takeDueTick(now))
            continue;
        starts.push_back(static_cast<int>(
            std::chrono::duration_cast<milliseconds>(now.time_since_epoch()).count()));
        now += milliseconds(sendMs);
    }
    return starts;
}

TEST(RepeatClock, FirstTickIsDueOneIntervalAfterSwitchingOn)
{
    RepeatClock clock;
    clock.start(at(1000));
    EXPECT_EQ(clock.untilNextTick(at(1000)), milliseconds(100));
    EXPECT_FALSE(clock.takeDueTick(at(1099)));
    EXPECT_TRUE(clock.takeDueTick(at(1100)));
    EXPECT_FALSE(clock.takeDueTick(at(1100))) << "a due tick is taken once";
}

TEST(RepeatClock, ShortExchangesKeepTheBeat)
{
    EXPECT_EQ(exchangeStarts(30, 1000),
              (std::vector{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
}

// Each wake-up's lateness stays its own: a clock counting from when the
// ticks ran, not from when they were due, would fall behind by all of them.
TEST(RepeatClock, LateWakesDoNotAddUpToDrift)
{
    EXPECT_EQ(exchangeStarts(30, 1000, 100, {3, 9}),
              (std::vector{103, 209, 303, 409, 503, 609, 703, 809, 903, 1009}));
}

TEST(RepeatClock, LateWakeDoesNotShiftTheFollowingTicks)
{
    RepeatClock clock;
    clock.start(at(0));
    EXPECT_TRUE(clock.takeDueTick(at(107)));
    EXPECT_EQ(clock.untilNextTick(at(107)), milliseconds(93));
}

TEST(RepeatClock, TicksDueDuringALongExchangeMergeIntoOne)
{
    RepeatClock clock;
    clock.start(at(0));
    ASSERT_TRUE(clock.takeDueTick(at(100)));
    // The exchange blocked until 350: the ticks of 200 and 300 are one tick.
    EXPECT_EQ(clock.untilNextTick(at(350)), milliseconds(0));
    EXPECT_TRUE(clock.takeDueTick(at(350)));
    EXPECT_FALSE(clock.takeDueTick(at(350)));
    EXPECT_EQ(clock.untilNextTick(at(350)), milliseconds(100));
}

TEST(RepeatClock, LongExchangesFollowEachOtherWithoutPause)
{
    EXPECT_EQ(exchangeStarts(250, 1000), (std::vector{100, 350, 600, 850}));
}

TEST(RepeatClock, AnyIntervalKeepsItsBeat)
{
    EXPECT_EQ(exchangeStarts(30, 200, 40), (std::vector{40, 80, 120, 160, 200}));
    EXPECT_EQ(exchangeStarts(30, 100, 0), (std::vector{0, 30, 60, 90})) << "back to back";
}

// The beats missed are what a long exchange merged, counted whole: at 350
// the ticks of 200 and 300 are taken as one, so one beat is missed.
TEST(RepeatClock, CountsTheTicksMergedIntoOne)
{
    RepeatClock clock;
    clock.start(at(0));
    ASSERT_TRUE(clock.takeDueTick(at(100)));
    ASSERT_TRUE(clock.takeDueTick(at(350)));
    EXPECT_EQ(clock.mergedTicks(), 1u);
    ASSERT_TRUE(clock.takeDueTick(at(1000)));
    EXPECT_EQ(clock.mergedTicks(), 1u + 5u) << "the ticks of 450 to 1000 less the one taken";
    clock.start(at(2000));
    EXPECT_EQ(clock.mergedTicks(), 0u) << "a fresh beat";
    RepeatClock backToBack{milliseconds(0)};
    backToBack.start(at(0));
    ASSERT_TRUE(backToBack.takeDueTick(at(500)));
    EXPECT_EQ(backToBack.mergedTicks(), 0u) << "without a beat none is missed";
}

TEST(RepeatClock, SwitchingOnAgainStartsAFreshBeat)
{
    RepeatClock clock;
    clock.start(at(0));
    ASSERT_TRUE(clock.takeDueTick(at(100)));
    clock.start(at(5000));
    EXPECT_FALSE(clock.takeDueTick(at(5099)));
    EXPECT_TRUE(clock.takeDueTick(at(5100)));
}

} // namespace
