// The expectations' rules on hand-made exchanges, where a value can sit
// exactly on its limit.

#include "Expectations.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

struct CallTimeCase
{
    nanoseconds callTime;
    bool passes;
};

// A call time exactly on max_ms meets it; a nanosecond more does not.
TEST(Expectations, CallTimeOnItsMaxPasses)
{
    Expectations expect;
    expect.set(expectationKey("max_ms"), 50.0);
    const CallTimeCase cases[] = {
        {milliseconds(50), true},
        {milliseconds(50) - nanoseconds(1), true},
        {milliseconds(50) + nanoseconds(1), false},
    };
    for (const CallTimeCase &c : cases) {
        Exchange exchange;
        exchange.call = Call::Init;
        exchange.callTime = c.callTime;
        const std::vector<std::string> reasons = unmetExpectations(expect, exchange);
        EXPECT_EQ(reasons.empty(), c.passes) << c.callTime.count() << " ns";
        if (!c.passes && !reasons.empty()) {
            EXPECT_EQ(reasons.front(), "call time 50.000 ms is above its max 50 ms");
        }
    }
}

// The code's expectation alone, apart from every other limit, decides how
// the summary counts a failed exchange.
TEST(Expectations, CodeAsExpectedLooksOnlyAtTheCode)
{
    Expectations expect;
    expect.set(expectationKey("rx_status"), Limit{0, {}, {}});
    EXPECT_TRUE(codeAsExpected(expect, 0));
    EXPECT_FALSE(codeAsExpected(expect, 7));
    expect.set(expectationKey("code"), Limit{{}, 1, 9});
    EXPECT_FALSE(codeAsExpected(expect, 0));
    EXPECT_TRUE(codeAsExpected(expect, 9));
}

} // namespace
