// The run's call times apart by the kind of call: in JSON Lines beside the
// pooled ones, for each kind the run called in the call kinds' order, on the
// terminal and on the page one line each under the pooled line, and the
// page made later from the log is the run's own. The figures are held to
// those worked out here from the exchanges' own lines.
#include "RunnerScripts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>

namespace {

struct KindsCase
{
    const char *name;
    std::string steps;                // the sequence's steps
    std::vector<std::string> kinds;   // those the summary gives, in its order
};

void PrintTo(const KindsCase &kinds, std::ostream *out)
{
    *out << kinds.name;
}

constexpr const char *Send = "[[step]]\ncall = \"send\"\nmessage = [2, 200, 0, 0, 0, 0, 0, 0]\n"
                             "count = 5\ninterval = 0\n\n";

// The figures of TIMES as the summary gives them: percentiles by nearest
// rank, one of the times taken.
struct Figures
{
    double min, mean, p50, p99, max;
};

Figures figuresOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const auto rank = [&](double percent) {
        const double wanted = std::ceil(percent / 100 * double(times.size()));
        return times[std::size_t(std::max(wanted, 1.0)) - 1];
    };
    double sum = 0;
    for (const double time : times)
        sum += time;
    return {times.front(), sum / double(times.size()), rank(50), rank(99), times.back()};
}

std::string shown(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ms);
    return text;
}

class CallTimesByCall : public RunnerFixture, public ::testing::WithParamInterface<KindsCase>
{
};

TEST_P(CallTimesByCall, EachKindOfCallHasItsOwnFiguresInEveryReport)
{
    // Sends slower than the other calls, so that pooling them would show.
    ScriptedLibrary::script().sendDuration = std::chrono::microseconds(1500);
    ASSERT_EQ(run(std::string("name = \"kinds\"\n\n") + GetParam().steps,
                  {"--html", path("during.html"), "--jsonl", path("run.jsonl")}),
              EveryStepPassed)
        << errorOutput << terminal;

    std::map<std::string, std::vector<double>> timesByCall;
    nlohmann::ordered_json summary;
    std::istringstream lines(read("run.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::ordered_json object = nlohmann::ordered_json::parse(line);
        if (object.at("type") == "exchange")
            timesByCall[object.at("call").get<std::string>()].push_back(
                object.at("call_ms").get<double>());
        else if (object.at("type") == "summary")
            summary = object;
    }
    const nlohmann::ordered_json &byCall = summary.at("call_ms_by_call");
    std::vector<std::string> kinds;
    for (const auto &[kind, figures] : byCall.items())
        kinds.push_back(kind);
    ASSERT_EQ(kinds, GetParam().kinds);
    EXPECT_TRUE(summary.contains("call_ms")) << "the pooled figures stay";

    const std::string html = read("during.html");
    for (const std::string &kind : kinds) {
        SCOPED_TRACE(kind);
        const Figures expected = figuresOf(timesByCall.at(kind));
        const nlohmann::ordered_json &figures = byCall.at(kind);
        EXPECT_EQ(figures.at("min").get<double>(), expected.min);
        // The run's mean is of the times it took, each line's to the microsecond.
        EXPECT_NEAR(figures.at("mean").get<double>(), expected.mean, 0.0015);
        EXPECT_EQ(figures.at("p50").get<double>(), expected.p50);
        EXPECT_EQ(figures.at("p99").get<double>(), expected.p99);
        EXPECT_EQ(figures.at("max").get<double>(), expected.max);

        const std::string line = "\n    " + kind + ": min " + shown(expected.min) + ", mean "
                                 + shown(figures.at("mean").get<double>()) + ", p50 "
                                 + shown(expected.p50) + ", p99 " + shown(expected.p99)
                                 + ", max " + shown(expected.max) + "\n";
        EXPECT_NE(terminal.find(line), std::string::npos) << terminal;
        EXPECT_NE(html.find("<tr id=\"call-time-" + kind + "\"><th align=\"left\" valign=\"top\">"
                            "&emsp;of " + kind + "</th><td>min " + shown(expected.min)
                            + " ms, median " + shown(expected.p50) + " ms, p99 "
                            + shown(expected.p99) + " ms, max " + shown(expected.max)
                            + " ms</td></tr>"),
                  std::string::npos)
            << html;
    }
    // One line each, under the pooled line, and none for a kind not called.
    const std::size_t pooled = terminal.find("  call ms: ");
    ASSERT_NE(pooled, std::string::npos) << terminal;
    std::size_t lineCount = 0;
    for (std::size_t at = terminal.find('\n', pooled) + 1;
         terminal.compare(at, 4, "    ") == 0; at = terminal.find('\n', at) + 1)
        ++lineCount;
    EXPECT_EQ(lineCount, kinds.size()) << terminal;
    const std::regex kindRow("id=\"call-time-");
    EXPECT_EQ(std::size_t(std::distance(std::sregex_iterator(html.begin(), html.end(), kindRow),
                                        std::sregex_iterator())),
              kinds.size());

    EXPECT_EQ(pageFromLog("run.jsonl"), withoutWritingTime(html));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, CallTimesByCall,
    ::testing::Values(
        KindsCase{"EveryKindInTheTablesOrder",
                  "[[step]]\ncall = \"init\"\n\n[[step]]\ncall = \"done\"\n\n"
                  "[[step]]\ncall = \"version\"\n\n[[step]]\ncall = \"init\"\n\n"
                  "[[step]]\ncall = \"getconfig\"\n\n"
                  "[[step]]\ncall = \"setconfig\"\nbaud = 9600\ntimeout = 200\nrepetitions = 2\n\n"
                  + std::string(Send) + "[[step]]\ncall = \"wait\"\nms = 1\n\n" + Send
                  + "[[step]]\ncall = \"done\"\n",
                  {"version", "init", "setconfig", "getconfig", "send", "done"}},
        // The Done that closes the session left open is the summary's own
        // figure, not a step's call.
        KindsCase{"SendsLeftOpen", "[[step]]\ncall = \"init\"\n\n" + std::string(Send),
                  {"init", "send"}},
        KindsCase{"OneVersionAndAWait",
                  "[[step]]\ncall = \"version\"\n\n[[step]]\ncall = \"wait\"\nms = 1\n",
                  {"version"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
