// The terminal's lines for a person, told a made-up run: each step's line
// and reasons, the run's figures, the quiet form, the progress line on a
// terminal, and figures that agree with the JSON Lines of the same run.

#include "JsonLinesReport.h"
#include "MadeUpRun.h"
#include "ReportFileInMemory.h"
#include "TerminalReport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

// Tells the run to a fresh report and returns all it wrote, carriage returns and redrawn progress
// lines included. The tests fill the options by position: the first turns on the progress line,
// the second the quiet form.
std::string terminalOf(const MadeUpRun &run, TerminalReport::Options options)
{
    std::ostringstream out;
    TerminalReport report(out, options);
    run.tell(report);
    return out.str();
}

// The run's start, which quiet leaves out.
const std::string Start = "Meter check: 7 steps; unit \"SN-7\", operator \"Jana\", station "
                          "\"bench-1\"; address = 2, shown = \"90\"\n";

// Step 3's call times are 20, 21 … 30 and 100 ms: its median (the 6th of 12
// by nearest rank, Python's statistics.median_low) is 25. The run's 18
// times add up to 469.75 ms: a mean of 26.0972 ms, its median 25.
const std::string FailedSteps
    = "FAIL        3   send \"meter answers\"                 12 exchanges, 11 failed, call ms "
      "min 20.000 median 25.000 max 100.000\n"
      "    exchange 2: d1 31 is above its max 30\n"
      "    exchange 3: d1 32 is above its max 30\n"
      "    exchange 4: d1 33 is above its max 30\n"
      "    exchange 5: d1 34 is above its max 30\n"
      "    exchange 6: d1 35 is above its max 30\n"
      "    exchange 7: d1 36 is above its max 30\n"
      "    exchange 8: d1 37 is above its max 30\n"
      "    exchange 9: d1 38 is above its max 30\n"
      "    exchange 10: d1 39 is above its max 30\n"
      "    exchange 11: d1 40 is above its max 30\n"
      "    and 1 more\n";

// Of this step's three exchanges one failed, so its single reason is followed by no "and … more"
// line; step 3 has eleven failures, of which ten are listed and the last is counted. The median of
// 30, 31 and 32 is the 2nd of 3.
const std::string LastFailedStep
    = "FAIL        6   send \"after settling\"                3 exchanges, 1 failed, call ms min "
      "30.000 median 31.000 max 32.000\n"
      "    exchange 2: code 10 is not 0\n";

// The steps add up as 4 + 2 + 1 = 7 and the failed exchanges as 11 + 1 = 12, one for its code and
// eleven for a limit. The sends are taken over both repeated steps: 375 ms of step 3 and 93 ms of
// step 6 make 468 ms over 15 calls, a mean of 31.2, and the 8th of 15 is 27. With so few calls the
// 99th percentile by nearest rank is the maximum.
const std::string Summary
    = "FAIL: 4 of 7 steps passed, 2 failed, 1 not run; 18 exchanges, 12 failed\n"
      "  step 7 not run: an earlier step stopped the run\n"
      "  unexpected code 10 - Za\u0159\u00EDzen\u00ED neodpov\u00EDd\u00E1: 1\n"
      "  expected code, missed a limit: 11\n"
      "  call ms: min 0.250, mean 26.097, p50 25.000, p99 100.000, max 100.000\n"
      "    version: min 0.250, mean 0.375, p50 0.250, p99 0.500, max 0.500\n"
      "    init: min 1.000, mean 1.000, p50 1.000, p99 1.000, max 1.000\n"
      "    send: min 20.000, mean 31.200, p50 27.000, p99 100.000, max 100.000\n"
      "  missed beats: 1; the open session closed with Done, code 0; duration 7392.345 s\n";

TEST(TerminalReportTest, SaysEachStepItsReasonsAndTheRunsFigures)
{
    // A step that made one call shows that call's time alone, without minimum, median and maximum,
    // and a wait shows its length instead of exchanges. Step 7 did not run, so it has no line
    // among the steps and is named in the summary only. The comparison is of the whole text, so a
    // change of column widths or of order fails here too.
    EXPECT_EQ(terminalOf(madeUpRun(), {false, false}),
              Start
                  + "PASS        1   version                              1 exchange, 0 failed, "
                    "call 0.250 ms\n"
                    "PASS        2   init \"open\"                          1 exchange, 0 failed, "
                    "call 1.000 ms\n"
                  + FailedSteps
                  + "PASS        4   version                              1 exchange, 0 failed, "
                    "call 0.500 ms\n"
                    "PASS        5   wait \"settle\"                        7390000 ms\n"
                  + LastFailedStep + Summary);
}

TEST(TerminalReportTest, QuietSaysOnlyTheFailedStepsAndTheSummary)
{
    // The summary is the same text as in the full form: quiet drops the start and the passed
    // steps' lines but changes no wording or figure.
    EXPECT_EQ(terminalOf(madeUpRun(), {false, true}), FailedSteps + LastFailedStep + Summary);
}

TEST(TerminalReportTest, InterruptedWaitSaysHowLongItWaited)
{
    // Only the wait's own result is changed in this copy of the run, at index 4 for step 5. The
    // summary still tells the run as made up, so the test looks for the one line and not for the
    // whole text.
    MadeUpRun run = madeUpRun();
    StepResult &wait = run.steps[4].result;
    wait.verdict = Verdict::Interrupted;
    // 61,234,999 µs is one short of 61,235 ms, so the expected 61234 shows that the time is cut to
    // whole milliseconds and not rounded up. The quiet form is used to hold as well that an
    // interrupted step is shown there, like a failed one.
    wait.waited = std::chrono::microseconds(61'234'999);
    const std::string text = terminalOf(run, {false, true});
    EXPECT_NE(text.find("INTERRUPTED 5   wait \"settle\"                        waited 61234 of "
                        "7390000 ms\n"),
              std::string::npos)
        << text;
}

// The progress line of a repeated send counts the failures of its own
// step: the second repeated step starts again from none.
TEST(TerminalReportTest, ProgressLineCountsEachRepeatedStepsOwnFailures)
{
    const std::string text = terminalOf(madeUpRun(), {true, false});
    // The stream keeps every redraw, since a carriage return erases nothing in a string, so the
    // last state of each step can be searched for. Were the count carried over from step 3, step 6
    // would end with 12 failed instead of 1.
    for (const char *last : {"\r  step 3 send: 12 of 12, 11 failed, last call 100.000 ms",
                             "\r  step 6 send: 3 of 3, 1 failed, last call 32.000 ms"})
        EXPECT_NE(text.find(last), std::string::npos) << last << "\n" << text;
    EXPECT_EQ(text.find("\r  step 1 "), std::string::npos) << "a single call shows no progress";
}

// The terminal and the JSON Lines of one run, told it together, give every
// call time figure alike: the terminal's words read back beside the JSON's
// keys.
TEST(TerminalReportTest, FiguresAreThoseOfTheJsonLinesOfTheSameRun)
{
    // What is handed over by reference or address, from the stream up to the two reports, is
    // declared before its user and so outlives it.
    std::ostringstream out;
    TerminalReport terminal(out, {false, false});
    std::ostringstream messages;
    ReportErrors errors(messages);
    ReportFileInMemory log(errors);
    JsonLinesReport jsonLines(log);
    RunReports both({&terminal, &jsonLines});
    madeUpRun().tell(both);

    // Call times by step number, as the JSON has them. A step or summary object without its
    // "call_ms" key throws in at() and fails the test.
    std::map<std::size_t, nlohmann::json> steps;
    nlohmann::json summary;
    std::istringstream lines(log.text);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json object = nlohmann::json::parse(line);
        if (object.at("type") == "step")
            steps[object.at("step").get<std::size_t>()] = object.at("call_ms");
        else if (object.at("type") == "summary")
            summary = object.at("call_ms");
    }
    // Steps 1 to 6, the wait among them; step 7 did not run and has no object.
    ASSERT_EQ(steps.size(), 6u) << log.text;

    const char *const runKeys[] = {"min", "mean", "p50", "p99", "max"};
    // Each pattern must match a whole line. The summary's lines for each kind of call are indented
    // further and name the call, so they match none of the three and are passed over.
    const std::regex runFigures(
        R"(  call ms: min (\S+), mean (\S+), p50 (\S+), p99 (\S+), max (\S+))");
    const std::regex repeated(R"(\S+ +(\d+) .* call ms min (\S+) median (\S+) max (\S+))");
    const std::regex single(R"(\S+ +(\d+) .* 1 exchange, \d+ failed, call (\S+) ms)");
    std::size_t compared = 0;
    std::istringstream terminalLines(out.str());
    for (std::string line; std::getline(terminalLines, line);) {
        std::smatch figures;
        if (std::regex_match(line, figures, runFigures)) {
            // Group 0 is the whole matched line, so the figure for key i is group i + 1. The
            // doubles are compared exactly: the mean of 26.0972 ms reads back as 26.097 from the
            // terminal, and the JSON must hold that same rounded value.
            for (std::size_t i = 0; i < std::size(runKeys); ++i)
                EXPECT_EQ(std::stod(figures[i + 1]), summary.at(runKeys[i]).get<double>())
                    << runKeys[i];
            ++compared;
        } else if (std::regex_match(line, figures, repeated)) {
            const nlohmann::json &step = steps.at(std::stoul(figures[1]));
            EXPECT_EQ(std::stod(figures[2]), step.at("min").get<double>()) << line;
            EXPECT_EQ(std::stod(figures[3]), step.at("median").get<double>()) << line;
            EXPECT_EQ(std::stod(figures[4]), step.at("max").get<double>()) << line;
            ++compared;
        } else if (std::regex_match(line, figures, single)) {
            // With one call the minimum, median and maximum are the same time, so the maximum
            // stands for it.
            EXPECT_EQ(std::stod(figures[2]),
                      steps.at(std::stoul(figures[1])).at("max").get<double>())
                << line;
            ++compared;
        }
    }
    // This six is not the six above: steps 1, 2, 3, 4 and 6 made calls, and the run's own line is
    // the sixth. Without the count, a change of wording that matched no pattern would compare
    // nothing and still pass.
    EXPECT_EQ(compared, 6u) << "every step that made a call, and the run\n" << out.str();
}

} // namespace
