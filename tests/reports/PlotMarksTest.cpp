// Each mark on the plot it belongs to: a value's plot marks the exchanges
// whose own value missed its limit, the call-time plot those over its max,
// and the step's strip every failed exchange by what failed, each kind with
// its shape beside its name.

#include "Expectations.h"
#include "StepPlots.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

Step alarmSend()
{
    Step step;
    step.name = "alarm <stays> & clear";
    step.call = Call::Send;
    step.count = 8;
    step.interval = 100ms;
    step.expect.set(expectationKey("d1"), Limit{{}, {}, 30});
    step.expect.set(expectationKey("status"), StatusLimit{0x80, 0});
    step.expect.set(expectationKey("max_ms"), 50.0);
    return step;
}

struct Send {
    uint32_t d1 = 20;
    uint32_t status = 0;
    std::chrono::milliseconds callTime = 10ms;
    uint32_t code = 0;
    bool replyWritten = true;
};

// The plots' marks by data-plot, then by mark and kind: "failure-mark",
// "event-mark code".
std::map<std::string, std::map<std::string, uint64_t>> marksOf(const std::string &svg)
{
    std::map<std::string, std::map<std::string, uint64_t>> marks;
    const std::regex plot(R"re(<svg[^>]*data-plot="([^"]*)"[\s\S]*?</svg>)re");
    const std::regex mark(R"re(class="(failure-mark|event-mark|no-reply|event-legend)")re"
                          R"re((?: data-kind="([^"]*)")?(?: data-count="([0-9]+)")?)re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), plot), end; it != end; ++it) {
        const std::string drawn = (*it)[0];
        auto &plotMarks = marks[(*it)[1]];
        for (std::sregex_iterator m(drawn.begin(), drawn.end(), mark); m != end; ++m) {
            const std::string name = (*m)[2].matched ? (*m)[1].str() + ' ' + (*m)[2].str()
                                                     : (*m)[1].str();
            plotMarks[name] += (*m)[3].matched ? std::stoull((*m)[3]) : 1;
        }
    }
    return marks;
}

TEST(PlotMarks, EachFailureOnThePlotOfWhatFailedAndOnTheStripByKind)
{
    const Step step = alarmSend();
    const std::vector<Send> sends = {
        {},                                    // passes
        {.d1 = 40},                            // d1's own
        {.status = 0x81},                      // the status' own
        {.code = 10, .replyWritten = false},   // by its code
        {.callTime = 60ms},                    // the call time's own
        {.replyWritten = false},               // no reply with the code expected
        {.d1 = 41, .callTime = 70ms},          // d1's and the call time's
        {.status = 0x01},                      // bit 0 is not under the mask: passes
    };
    StepPlots plots(1, step);
    CallTimes callTimes;
    const auto start = std::chrono::system_clock::time_point(1767225600s);
    for (std::size_t i = 0; i < sends.size(); ++i) {
        Exchange exchange;
        exchange.entry = LibraryCall::Send;
        exchange.call = Call::Send;
        exchange.step = 1;
        exchange.index = i + 1;
        // Far apart, so that each has a column of its own.
        exchange.startedAt = start + std::chrono::seconds(10 * i);
        exchange.callTime = sends[i].callTime;
        exchange.code = sends[i].code;
        exchange.reply = {sends[i].d1, 0, 0, 0};
        exchange.statusRegister = sends[i].status;
        exchange.replyWritten = sends[i].replyWritten;
        if (!exchange.replyWritten)
            forgetReply(exchange);
        exchange.failures = unmetExpectations(step.expect, exchange);
        plots.add(exchange);
        callTimes.add(exchange.callTime);
    }
    const std::string svg = plots.svg(callTimes);
    const auto marks = marksOf(svg);

    using Marks = std::map<std::string, uint64_t>;
    EXPECT_EQ(marks.at("d1"), (Marks{{"failure-mark", 2}, {"no-reply", 2}}));
    EXPECT_EQ(marks.at("status"), (Marks{{"failure-mark", 1}, {"no-reply", 2}}));
    EXPECT_EQ(marks.at("call-time"), (Marks{{"failure-mark", 2}, {"no-reply", 2}}));
    // Sends 4 and 6 are two runs of one send each, parted by send 5's reply.
    EXPECT_EQ(marks.at("events"), (Marks{{"event-mark code", 1},
                                         {"event-mark no-reply", 1},
                                         {"event-mark call-time", 2},
                                         {"event-mark limit", 3},
                                         {"no-reply no-reply", 2},
                                         {"event-legend code", 1},
                                         {"event-legend no-reply", 1},
                                         {"event-legend call-time", 1},
                                         {"event-legend limit", 1}}));
    // The strip's rows are named, and its title escaped.
    for (const char *name : {"code not as expected (1)", "no reply (1)",
                             "call time over its max (2)", "a value out of its limits (3)"})
        EXPECT_NE(svg.find(name), std::string::npos) << name;
    EXPECT_NE(svg.find("alarm &lt;stays&gt; &amp; clear"), std::string::npos);
    EXPECT_EQ(svg.find("<stays>"), std::string::npos);
}

TEST(PlotMarks, AStepWithoutFailuresHasAnEmptyStripThatSaysSo)
{
    const Step step = alarmSend();
    StepPlots plots(1, step);
    CallTimes callTimes;
    Exchange exchange;
    exchange.entry = LibraryCall::Send;
    exchange.call = Call::Send;
    exchange.step = 1;
    exchange.index = 1;
    exchange.reply = {20, 0, 0, 0};
    exchange.callTime = 10ms;
    plots.add(exchange);
    callTimes.add(exchange.callTime);
    const std::string svg = plots.svg(callTimes);
    const auto marks = marksOf(svg);
    EXPECT_TRUE(marks.at("events").empty());
    EXPECT_NE(svg.find(">no failed exchanges<"), std::string::npos);
}

} // namespace
