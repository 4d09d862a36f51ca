// A status under a mask of a few bits is drawn as bits, one on/off trace a
// bit labelled by it; any other status as its value, labelled in
// hexadecimal as the register is written.

#include "StepPlots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The status plot of a step holding the status to LIMIT, each send's
// register one of STATUSES, a second apart.
std::string statusPlot(StatusLimit limit, const std::vector<uint32_t> &statuses)
{
    Step step;
    step.call = Call::Send;
    step.count = statuses.size();
    step.expect.set(expectationKey("status"), limit);
    StepPlots plots(1, step);
    CallTimes callTimes;
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        Exchange exchange;
        exchange.entry = LibraryCall::Send;
        exchange.call = Call::Send;
        exchange.step = 1;
        exchange.index = i + 1;
        exchange.startedAt = std::chrono::system_clock::time_point(1767225600s) + i * 1s;
        exchange.callTime = 5ms;
        exchange.statusRegister = statuses[i];
        plots.add(exchange);
        callTimes.add(exchange.callTime);
    }
    const std::string svg = plots.svg(callTimes);
    std::smatch plot;
    const std::regex status(R"re(<svg[^>]*data-plot="status"[\s\S]*?</svg>)re");
    return std::regex_search(svg, plot, status) ? plot.str() : std::string();
}

struct Trace {
    std::string bit;
    std::vector<double> ys;   // the levels it steps to, in order
};

std::vector<Trace> tracesOf(const std::string &svg)
{
    std::vector<Trace> traces;
    const std::regex trace(R"re(class="bit-trace" data-bit="([^"]*)"[^>]* d="([^"]*)")re");
    const std::regex level(R"re((?:,|V)(-?[0-9.]+))re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), trace), end; it != end; ++it) {
        Trace found{(*it)[1], {}};
        const std::string d = (*it)[2];
        for (std::sregex_iterator y(d.begin(), d.end(), level); y != end; ++y)
            found.ys.push_back(std::stod((*y)[1]));
        traces.push_back(found);
    }
    return traces;
}

std::vector<std::string> yTickLabels(const std::string &svg)
{
    std::vector<std::string> labels;
    const std::regex tick(R"re(<text x="58" y="[^"]*">([^<]*)</text>)re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), tick), end; it != end; ++it)
        labels.push_back((*it)[1]);
    return labels;
}

// How often a bit turns on along STATUSES.
int risesOf(const std::vector<uint32_t> &statuses, unsigned bit)
{
    int rises = 0;
    bool on = false;
    for (const uint32_t status : statuses) {
        const bool now = (status >> bit) & 1;
        rises += now && !on;
        on = now;
    }
    return rises;
}

int risesDrawn(const Trace &trace)
{
    int rises = 0;
    for (std::size_t i = 1; i < trace.ys.size(); ++i)
        rises += trace.ys[i] < trace.ys[i - 1];   // up is a smaller y
    return rises;
}

TEST(StatusPlot, AMaskOfFewBitsIsOneTraceABitHighestFirst)
{
    // A bit walking through the register, as a device's alarm example does.
    std::vector<uint32_t> statuses;
    for (unsigned i = 0; i < 40; ++i)
        statuses.push_back(uint32_t{1} << (i % 12));
    const std::string svg = statusPlot({0x0380, 0}, statuses);
    const std::vector<Trace> traces = tracesOf(svg);
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[0].bit, "bit 9");
    EXPECT_EQ(traces[1].bit, "bit 8");
    EXPECT_EQ(traces[2].bit, "bit 7");
    for (const Trace &trace : traces) {
        const unsigned bit = unsigned(std::stoi(trace.bit.substr(4)));
        EXPECT_EQ(risesDrawn(trace), risesOf(statuses, bit)) << trace.bit;
        // Two levels only: on and off.
        std::vector<double> levels = trace.ys;
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        EXPECT_EQ(levels.size(), 2u) << trace.bit;
        EXPECT_NE(svg.find(">" + trace.bit + "</text>"), std::string::npos);
    }
    // Lanes apart: the highest bit's trace lies above the next.
    EXPECT_LT(*std::max_element(traces[0].ys.begin(), traces[0].ys.end()),
              *std::min_element(traces[1].ys.begin(), traces[1].ys.end()));
    EXPECT_EQ(svg.find("class=\"series\""), std::string::npos);
}

TEST(StatusPlot, AWiderMaskOrNoneIsTheValueInHexadecimal)
{
    for (const StatusLimit limit : {StatusLimit{0x01FF, 0x0003}, StatusLimit{}}) {
        const std::string svg = statusPlot(limit, {0x03, 0x83, 0x1F3, 0x03, 0x40});
        EXPECT_TRUE(tracesOf(svg).empty());
        EXPECT_NE(svg.find("class=\"series\""), std::string::npos);
        const std::vector<std::string> labels = yTickLabels(svg);
        ASSERT_GE(labels.size(), 2u);
        long previous = -1;
        for (const std::string &label : labels) {
            ASSERT_TRUE(std::regex_match(label, std::regex("[0-9A-F]{2,}h"))) << label;
            const long value = std::stol(label.substr(0, label.size() - 1), nullptr, 16);
            EXPECT_NE(value, previous);
            previous = value;
        }
        // The axis reaches the highest value, 1F3h.
        long highest = 0;
        for (const std::string &label : labels)
            highest = std::max(highest, std::stol(label.substr(0, label.size() - 1), nullptr, 16));
        EXPECT_GE(highest, 0x1F3);
        // Ticks a power of two apart.
        const long first = std::stol(labels[0], nullptr, 16);
        const long second = std::stol(labels[1], nullptr, 16);
        const long step = std::labs(second - first);
        EXPECT_EQ(step & (step - 1), 0) << step;
    }
}

} // namespace
