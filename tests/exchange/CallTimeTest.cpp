// A library call's time as the record writes it: milliseconds with
// microseconds, truncated, never in exponent form.

#include "CallTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

namespace {

using namespace std::chrono_literals;

TEST(CallTimeTest, MillisecondsWithMicroseconds)
{
    const std::pair<std::chrono::nanoseconds, std::string> cases[] = {
        {0ns, "0.000"},
        {999ns, "0.000"},
        {1us, "0.001"},
        {22934us, "22.934"},
        {1s + 5us, "1000.005"},
        {3600s, "3600000.000"},
    };
    for (const auto &[duration, text] : cases)
        EXPECT_EQ(callTimeText(duration), text) << duration.count() << " ns";
}

} // namespace
