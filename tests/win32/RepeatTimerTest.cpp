#include "RepeatTimer.h"

#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// What the timer asked of the system's timer resolution, in order: the
// period asked for (positive) and given back (negative).
std::vector<int> g_periods;

UINT WINAPI notedBegin(UINT milliseconds)
{
    g_periods.push_back(static_cast<int>(milliseconds));
    return TIMERR_NOERROR;
}

UINT WINAPI notedEnd(UINT milliseconds)
{
    g_periods.push_back(-static_cast<int>(milliseconds));
    return TIMERR_NOERROR;
}

UINT WINAPI refusedBegin(UINT milliseconds)
{
    g_periods.push_back(static_cast<int>(milliseconds));
    return TIMERR_NOCANDO;
}

class RepeatTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_periods.clear();
        window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { DestroyWindow(window); }

    HWND window = nullptr;
};

// Without the finer tick a Windows timer rounds up to 15.6 ms, and the
// repeat's sends would come 109 ms apart and more.
TEST_F(RepeatTimerTest, HoldsTheOneMillisecondTickWhileTheRepeatRuns)
{
    {
        RepeatTimer timer(1, {&notedBegin, &notedEnd});
        timer.start(window);
        EXPECT_EQ(g_periods, std::vector{1});
        timer.stop();
        EXPECT_EQ(g_periods, (std::vector{1, -1}));
        timer.start(window);
    }
    EXPECT_EQ(g_periods, (std::vector{1, -1, 1, -1})) << "given back when the timer goes";
}

TEST_F(RepeatTimerTest, GivesBackNoTickItWasRefused)
{
    RepeatTimer timer(1, {&refusedBegin, &notedEnd});
    timer.start(window);
    timer.stop();
    EXPECT_EQ(g_periods, std::vector{1});
    EXPECT_FALSE(timer.running());
}

} // namespace
