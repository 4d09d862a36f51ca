// The JSON Lines log, told a made-up run: a line per event, each read back
// by a JSON parser and held against the values told.

#include "JsonLinesReport.h"
#include "MadeUpRun.h"
#include "ReportFileInMemory.h"
#include "ShownTime.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

// Tells the run to a report that writes into memory, then parses the text line by line. A line
// that isn't whole JSON makes json::parse throw, which fails the calling test. The result holds
// its own values and doesn't depend on the report or the file.
std::vector<json> linesOf(const MadeUpRun &run)
{
    std::ostringstream messages;
    ReportErrors errors(messages);
    ReportFileInMemory file(errors);
    JsonLinesReport report(file);
    run.tell(report);
    EXPECT_FALSE(errors.any()) << messages.str();
    std::vector<json> lines;
    std::istringstream text(file.text);
    for (std::string line; std::getline(text, line);)
        lines.push_back(json::parse(line));
    // getline also accepts a last line without its newline, so the parsing above would not notice
    // one missing.
    EXPECT_TRUE(file.text.ends_with("}\n")) << "every line whole, the last too";
    return lines;
}

// Finds the first line of TYPE for STEP, and for exchange lines also the EXCHANGE number; the
// attempt isn't compared. The pointer leads into LINES, so the caller must keep that vector in a
// variable while using it.
const json *lineOf(const std::vector<json> &lines, const std::string &type, std::size_t step,
                   uint64_t exchange = 0)
{
    // The type is compared first because at() throws on a missing key: the run's line has "steps"
    // but no "step", and a step's line is never asked for its "exchange".
    for (const json &line : lines)
        if (line.at("type") == type && line.at("step") == step
            && (type != "exchange" || line.at("exchange") == exchange))
            return &line;
    return nullptr;
}

TEST(JsonLinesReportTest, WritesALinePerEventInTheirOrder)
{
    std::vector<std::string> types;
    for (const json &line : linesOf(madeUpRun()))
        types.push_back(line.at("type"));
    // Exchange lines come before the line of their step. Steps 1 and 2 have one exchange each,
    // step 3 twelve, step 4 one, step 5 none as it waits, and step 6 three. Step 7 was not run and
    // gets no line of its own; only the summary tells of it.
    std::vector<std::string> expected{"run", "exchange", "step", "exchange", "step"};
    expected.insert(expected.end(), 12, "exchange");
    for (const char *type : {"step", "exchange", "step", "step", "exchange", "exchange",
                             "exchange", "step", "summary"})
        expected.push_back(type);
    EXPECT_EQ(types, expected);
}

TEST(JsonLinesReportTest, RunLineNamesTheRunAndItsSteps)
{
    const json run = linesOf(madeUpRun()).front();
    EXPECT_EQ(run.at("runner_version"), "1.4.0");
    EXPECT_EQ(run.at("command_line"), json({"morv2744-run", "--unit", "SN-7", "meter.toml"}));
    // Compared as a moment and not as text, since the log writes times at this computer's offset
    // from UTC.
    EXPECT_EQ(momentShown(run.at("time")), madeUpStart());
    EXPECT_EQ(run.at("name"), "Meter check");
    EXPECT_EQ(run.at("parameters"), json({{"address", 2}, {"shown", "90"}}));
    EXPECT_EQ(run.at("unit"), "SN-7");
    EXPECT_EQ(run.at("operator"), "Jana");
    EXPECT_EQ(run.at("station"), "bench-1");
    EXPECT_EQ(run.at("library"), "/usr/lib/morv2744/libmorv2744.so");
    // Stops the test here if steps are missing, before at(4) and at(5) would throw. The seventh is
    // listed too, although it never runs.
    ASSERT_EQ(run.at("steps").size(), 7u);
    // Index 4 is step 5, as the array counts from 0. The whole object is compared, so a wait must
    // carry no count, interval or limits.
    EXPECT_EQ(run.at("steps").at(4),
              json({{"name", "settle"}, {"call", "wait"}, {"wait_ms", 7'390'000},
                    {"stop_on_failure", false}, {"part", "main"}}));
    EXPECT_EQ(run.at("steps").at(5).at("count"), 3);
    EXPECT_EQ(run.at("steps").at(5).at("interval_ms"), 10);
    EXPECT_EQ(run.at("steps").at(5).at("expect").at("d1"), json({{"max", 30}}));
    EXPECT_EQ(run.at("steps").at(5).at("stop_on_failure"), true);
}

TEST(JsonLinesReportTest, ExchangeLinesHoldWhatCameBackAndWhatItMissed)
{
    const std::vector<json> lines = linesOf(madeUpRun());
    const json *version = lineOf(lines, "exchange", 4, 1);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->at("version"), 203);
    EXPECT_EQ(version->at("shown_version"), "2.03");
    EXPECT_EQ(version->at("call_ms"), 0.5);

    // An exchange that failed by its code still keeps its reply and its call time. Its reason
    // stands without the "exchange 2: " that a step's line would put before it.
    const json *unanswered = lineOf(lines, "exchange", 6, 2);
    ASSERT_NE(unanswered, nullptr);
    EXPECT_EQ(unanswered->at("step_name"), "after settling");
    EXPECT_EQ(unanswered->at("call"), "send");
    // 2 h 3 min 11.320 s after the start, so after the long wait of step 5.
    EXPECT_EQ(momentShown(unanswered->at("time")),
              madeUpStart() + std::chrono::milliseconds(7'391'320));
    EXPECT_EQ(unanswered->at("handle"), 0x2744);
    EXPECT_EQ(unanswered->at("sent"), json({2, 200, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(unanswered->at("code"), 10);
    EXPECT_EQ(unanswered->at("code_text"), "Za\u0159\u00EDzen\u00ED neodpov\u00EDd\u00E1");
    EXPECT_EQ(unanswered->at("reply"), json({5, 0, 0, 2}));
    EXPECT_EQ(unanswered->at("call_ms"), 31.0);
    EXPECT_EQ(unanswered->at("verdict"), "fail");
    EXPECT_EQ(unanswered->at("reasons"), json({"code 10 is not 0"}));

    const json *lastAnswer = lineOf(lines, "exchange", 3, 12);
    ASSERT_NE(lastAnswer, nullptr);
    EXPECT_EQ(lastAnswer->at("missed_beats"), 1);
    EXPECT_EQ(lastAnswer->at("call_ms"), 100.0);
}

// Step 3's call times are 20, 21 … 30 and 100 ms: the median by nearest
// rank (Python's statistics.median_low) is 25, the 99th percentile the 12th
// of 12.
TEST(JsonLinesReportTest, StepLineHoldsItsCountsReasonsAndCallTimes)
{
    const std::vector<json> lines = linesOf(madeUpRun());
    const json *answers = lineOf(lines, "step", 3);
    ASSERT_NE(answers, nullptr);
    json reasons = json::array();
    // Exchange 1 passed, so the ten reasons kept are those of exchanges 2 to 11, with d1 from 31
    // to 40. Exchange 12 failed as well and appears only as the 1 in more_reasons, which brings
    // the failed ones to 11.
    for (int exchange = 2; exchange <= 11; ++exchange)
        reasons.push_back(std::string("exchange ") + std::to_string(exchange) + ": d1 "
                          + std::to_string(29 + exchange) + " is above its max 30");
    // Compared whole, so a key added to the step's line or taken from it fails here. The order of
    // the keys doesn't matter.
    EXPECT_EQ(*answers, json({{"type", "step"},
                              {"step", 3},
                              {"name", "meter answers"},
                              {"part", "main"},
                              {"attempt", 1},
                              {"last_attempt", true},
                              {"call", "send"},
                              {"verdict", "fail"},
                              {"exchanges", 12},
                              {"failed", 11},
                              {"not_made", 0},
                              {"max_failed", 0},
                              {"reasons", reasons},
                              {"more_reasons", 1},
                              {"call_ms", {{"min", 20.0}, {"median", 25.0}, {"p99", 100.0},
                                           {"max", 100.0}}},
                              {"missed_beats", 1},
                              {"measurements", json::array()},
                              {"duration_s", 1.234}}));
    // A wait makes no exchanges but still has a duration: its 7390000 ms are given here in
    // seconds.
    const json *settle = lineOf(lines, "step", 5);
    ASSERT_NE(settle, nullptr);
    EXPECT_EQ(settle->at("exchanges"), 0);
    EXPECT_EQ(settle->at("duration_s"), 7390.0);
}

// The run's 18 call times add up to 469.75 ms: a mean of 26.0972 ms, shown
// to the microsecond; their median (statistics.median_low) is 25 ms. By the
// call, as Python's statistics gives them: the two Versions of 0.25 and
// 0.5 ms, the Init of 1 ms, and the 15 sends (20 to 30 ms, 100, 30 to 32)
// with a mean of 31.2 and a median of 27 ms.
TEST(JsonLinesReportTest, SummaryLineHoldsTheRunsCountsAndCallTimes)
{
    // A copy that can be changed, because the closing Done's time is checked by itself and then
    // removed.
    json summary = linesOf(madeUpRun()).back();
    EXPECT_EQ(momentShown(summary.at("closing_done").at("time")),
              madeUpStart() + std::chrono::milliseconds(7'391'800));
    // The time's text depends on this computer's offset, so it can't stand in the expected object
    // below. It has to be read before it is erased.
    summary.at("closing_done").erase("time");
    // The counts must agree with each other: 4 passed, 2 failed and 1 not run make 7 steps, and 11
    // missed limits with 1 failure by code make 12 failed exchanges. The closing Done's 1.5 ms is
    // in neither the 18 exchanges nor the call times. With only two Versions, the nearest rank
    // takes the lower, 0.25, as the median and the higher, 0.5, as the 99th percentile.
    EXPECT_EQ(summary,
              json({{"type", "summary"},
                    {"name", "Meter check"},
                    {"parameters", {{"address", 2}, {"shown", "90"}}},
                    {"verdict", "fail"},
                    {"steps", 7},
                    {"passed", 4},
                    {"failed", 2},
                    {"not_run", 1},
                    {"passed_on_retry", 0},
                    {"not_run_steps",
                     {{{"first", 7}, {"count", 1}, {"reason", "an earlier step stopped the run"}}}},
                    {"exchanges", 18},
                    {"failed_exchanges", 12},
                    {"failures_by_code",
                     {{{"code", 10},
                       {"text", "Za\u0159\u00EDzen\u00ED neodpov\u00EDd\u00E1"},
                       {"count", 1}}}},
                    {"failed_limits", 11},
                    {"call_ms", {{"min", 0.25}, {"mean", 26.097}, {"p50", 25.0}, {"p99", 100.0},
                                 {"max", 100.0}}},
                    {"call_ms_by_call",
                     {{"version",
                       {{"min", 0.25}, {"mean", 0.375}, {"p50", 0.25}, {"p99", 0.5}, {"max", 0.5}}},
                      {"init",
                       {{"min", 1.0}, {"mean", 1.0}, {"p50", 1.0}, {"p99", 1.0}, {"max", 1.0}}},
                      {"send",
                       {{"min", 20.0}, {"mean", 31.2}, {"p50", 27.0}, {"p99", 100.0},
                        {"max", 100.0}}}}},
                    {"missed_beats", 1},
                    {"closing_done", {{"handle", 0x2744}, {"code", 0}, {"call_ms", 1.5}}},
                    {"duration_s", 7392.345}}));
}

} // namespace
