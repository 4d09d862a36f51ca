// A sequence in three parts: setup prepares the unit, the main steps test
// it, and cleanup leaves it safe however they ended, but for a library that
// failed, after which nothing may be called.

#include "CsvReader.h"
#include "FailingLibrary.h"
#include "OutputFiles.h"
#include "RunnerScripts.h"
#include "SequenceReader.h"

#include <algorithm>

namespace {

// Power on in the setup, a meter's three reads and a version, power off and
// the session's Done in the cleanup; the cleanup is written first in the
// file, and still runs last.
constexpr const char *ThreeParts = R"(name = "Powered meter"

[[cleanup]]
name = "power off"
call = "send"
message = [2, 202, 0, 0, 0, 0, 0, 0]

[[cleanup]]
call = "done"

[[setup]]
call = "init"

[[setup]]
name = "power on"
call = "setconfig"
baud = 9600
timeout = 200
repetitions = 2

[[step]]
name = "reads"
call = "send"
message = [2, 200, 0, 0, 0, 0, 0, 0]
count = 3
interval = 0
stop_on_failure = true
expect = { d1 = 57 }

[[step]]
call = "version"
)";

// The second cell of the cleanup's send in ThreeParts, by which the tests tell it from the reads'
// 200. The number stands in both places, so they have to change together.
constexpr uint32_t PowerOff = 202;

// Runs a sequence against the scripted library, then reads back the calls it recorded and the
// files the run wrote. A test changes the script before runAll() and compares the calls with what
// the log, the summary, the JUnit file and the terminal say of them.
class SetupCleanup : public RunnerFixture
{
protected:
    void SetUp() override
    {
        RunnerFixture::SetUp();
        // The reads expect d1 = 57, so the meter's replies have to be scripted before a run. A
        // test that resets the library has to script them again.
        scriptTheMeter();
    }

    // Returns the runner's exit code. The helpers below and the tests open these outputs by the
    // same names, so a name changed here has to change there too.
    int runAll(const std::string &sequence = ThreeParts)
    {
        return run(sequence, {"--jsonl", path("run.jsonl"), "--junit", path("run.xml"),
                              "--summary", path("shift.csv"), "--record", path("run.csv")});
    }

    // The functions (Funkce, the second cell) of the sends made, in order.
    static std::vector<uint32_t> sendFunctions()
    {
        // Only Send entries are taken, so the result shows which sends were made and in what
        // order, whatever other calls came between them.
        std::vector<uint32_t> functions;
        for (const ScriptedLibrary::Call &call : ScriptedLibrary::calls())
            if (call.entry == Entry::Send)
                functions.push_back(call.tx[1]);
        return functions;
    }

    std::vector<json> linesOf(const std::string &type) const
    {
        return jsonLinesOf("run.jsonl", type);
    }

    // A log without a summary line makes at() throw, which fails the test instead of reading an
    // element that is not there.
    json summaryLine() const { return linesOf("summary").at(0); }

    // The summary file's one row by its heading.
    std::string summaryColumn(const std::string &name) const
    {
        const std::string text = read("shift.csv");
        // The byte order mark is cut off first, or it would become part of the first heading cell
        // and that column would not be found by its name. Text that cannot be parsed becomes zero
        // rows and fails the count below.
        const CsvRows rows = readCsv(std::string_view(text).substr(ByteOrderMark.size()))
                                 .value_or(CsvRows{});
        // The heading and one row. Runs append to the file, so this helper suits a test that has
        // made a single run with this summary.
        EXPECT_EQ(rows.size(), 2u) << text;
        if (rows.size() != 2u)
            return {};
        // The cell's position in the heading is its position in the row. An unknown name comes
        // back as a text saying so, which then shows in the failed comparison.
        const auto column = std::find(rows[0].begin(), rows[0].end(), name);
        return column == rows[0].end() ? "no column " + name
                                       : rows[1][std::size_t(column - rows[0].begin())];
    }
};

TEST_F(SetupCleanup, RunsSetupThenMainThenCleanupNumberedOnceThroughTheFile)
{
    ASSERT_EQ(runAll(), EveryStepPassed) << terminal << errorOutput;

    EXPECT_EQ(callsWithoutTexts(),
              (std::vector{Entry::Init, Entry::SetConfig, Entry::Send, Entry::Send, Entry::Send,
                           Entry::Version, Entry::Send, Entry::Done}))
        << "the cleanup's Done closes the session: no closing Done after it";
    EXPECT_EQ(sendFunctions(), (std::vector<uint32_t>{200, 200, 200, PowerOff}));

    // Numbers follow the order of running, not of writing: the cleanup stands first in ThreeParts
    // and still gets 5 and 6, after two setup and two main steps.
    const std::vector<std::pair<int, std::string>> numbered{
        {1, "setup"}, {2, "setup"}, {3, "main"}, {4, "main"}, {5, "cleanup"}, {6, "cleanup"}};
    std::vector<std::pair<int, std::string>> steps;
    for (const json &line : linesOf("step"))
        steps.emplace_back(line.at("step"), line.at("part"));
    EXPECT_EQ(steps, numbered);
    const json run = jsonLines("run.jsonl").front();
    // Fatal, because the loop below indexes all six steps of the run line.
    ASSERT_EQ(run.at("steps").size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(run.at("steps").at(i).at("part"), numbered[i].second) << i;
    // Steps count from 1 and the vector from 0, so an exchange of step 3 is looked up at index 2
    // and has to say "main".
    for (const json &exchange : linesOf("exchange"))
        EXPECT_EQ(exchange.at("part"), numbered.at(exchange.at("step").get<std::size_t>() - 1).second)
            << exchange;

    EXPECT_NE(terminal.find("   setup init"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("   cleanup send \"power off\""), std::string::npos) << terminal;
    // Setup and cleanup cases carry their part before the number, while main steps have the bare
    // number.
    const std::string junit = read("run.xml");
    for (const char *name : {"setup 1 init", "setup 2 setconfig: power on", "3 send: reads",
                             "4 version", "cleanup 5 send: power off", "cleanup 6 done"})
        EXPECT_NE(junit.find(std::string("<testcase name=\"") + name + "\""), std::string::npos)
            << name << "\n" << junit;
    const std::string record = read("run.csv");
    EXPECT_NE(record.find(",setup step 1,"), std::string::npos) << record;
    EXPECT_NE(record.find(",cleanup step 5,"), std::string::npos) << record;
}

TEST_F(SetupCleanup, AFailedMainStepThatStopsTheRunStillRunsTheCleanup)
{
    // The reply's first cell is 58 where the step expects 57, so the first read fails and
    // stop_on_failure ends the main part.
    ScriptedLibrary::script().reply = cells({58, 48, 0, 2});
    ASSERT_EQ(runAll(), AStepFailed) << terminal;

    EXPECT_EQ(sendFunctions(), (std::vector<uint32_t>{200, PowerOff}))
        << "one read, which can no longer pass, then the cleanup's power off";
    EXPECT_EQ(callsWithoutTexts().back(), Entry::Done);
    const json summary = summaryLine();
    // Only step 4 counts as not run. Step 3 began, so its two missing reads are not counted here,
    // and both cleanup steps ran.
    EXPECT_EQ(summary.at("not_run"), 1);
    EXPECT_EQ(summary.at("not_run_steps"),
              json::parse(R"([{"first": 4, "count": 1, "reason": "an earlier step stopped the run"}])"));
    EXPECT_EQ(summaryColumn("first_failure"), "step 3 send \"reads\": exchange 1: d1 58 is not 57");
}

TEST_F(SetupCleanup, AFailedSetupStepLeavesTheMainStepsOutAndRunsTheCleanup)
{
    // The code is queued for the next SetConfig call, which is setup step 2; init before it still
    // succeeds.
    ScriptedLibrary::script().nextCodes[Entry::SetConfig] = {5};
    ASSERT_EQ(runAll(), AStepFailed) << terminal;

    EXPECT_EQ(callsWithoutTexts(), (std::vector{Entry::Init, Entry::SetConfig, Entry::Send,
                                                Entry::Done}));
    EXPECT_EQ(sendFunctions(), std::vector<uint32_t>{PowerOff});
    const json summary = summaryLine();
    // Steps 1, 5 and 6 pass and step 2 fails; with steps 3 and 4 not run, that accounts for all
    // six.
    EXPECT_EQ(summary.at("passed"), 3);
    EXPECT_EQ(summary.at("failed"), 1);
    EXPECT_EQ(summary.at("not_run_steps"),
              json::parse(R"([{"first": 3, "count": 2, "reason": "setup step 2 failed"}])"));
    EXPECT_NE(terminal.find("  step 3 to step 4 not run: setup step 2 failed\n"), std::string::npos)
        << terminal;
    const std::string junit = read("run.xml");
    EXPECT_NE(junit.find("<testcase name=\"3 send: reads\" classname=\"Powered meter\" "
                         "time=\"0.000\">\n      <skipped message=\"not run: setup step 2 "
                         "failed\"/>"),
              std::string::npos)
        << junit;
    // A search from the end limited to position 0 matches only a prefix. The text after the colon
    // describes the code and is left unchecked.
    EXPECT_EQ(summaryColumn("first_failure").rfind("setup step 2 setconfig \"power on\": ", 0), 0u)
        << summaryColumn("first_failure");
}

TEST_F(SetupCleanup, AFailedCleanupStepFailsTheRun)
{
    // The sequence's last step is the one that fails, after five passes, which shows that a
    // cleanup failure alone is enough to turn the verdict.
    ScriptedLibrary::script().nextCodes[Entry::Done] = {5};
    ASSERT_EQ(runAll(), AStepFailed) << terminal;

    EXPECT_EQ(summaryLine().at("passed"), 5);
    EXPECT_EQ(summaryLine().at("verdict"), "fail");
    EXPECT_EQ(summaryColumn("first_failure").substr(0, 20), "cleanup step 6 done:");
}

// One request cuts the reads short and leaves out step 4, but power off and done still run. Two
// requests during the same read leave out steps 5 and 6 as well, with a reason of their own. Step
// 3 had begun, so neither list names it.
TEST_F(SetupCleanup, AfterAStopRequestTheCleanupRunsAndASecondEndsIt)
{
    struct Case
    {
        unsigned requests;                 // asked during the first read
        std::vector<uint32_t> sends;
        const char *notRun;
    };
    for (const Case &c : {Case{1, {200, PowerOff},
                               R"([{"first": 4, "count": 1, "reason": "interrupted"}])"},
                          Case{2, {200},
                               R"([{"first": 4, "count": 1, "reason": "interrupted"},
                                   {"first": 5, "count": 2, "reason": "interrupted again"}])"}}) {
        SCOPED_TRACE(c.requests);
        // Both cases run in one fixture, so the recorded calls, the script and the stop requests
        // of the case before have to go first.
        resetLibrary();
        scriptTheMeter();
        StopRequest::clear();
        // The hook runs during the cleanup's send too. Without this flag the one-request case
        // would ask again there and turn into the two-request case.
        bool asked = false;
        ScriptedLibrary::script().duringSend = [&] {
            for (unsigned i = 0; !asked && i < c.requests; ++i)
                StopRequest::request();
            asked = true;
        };
        ASSERT_EQ(runAll(), Interrupted) << terminal;
        EXPECT_EQ(sendFunctions(), c.sends);
        // With two requests step 6 is not run, yet Done is still the last call: the runner makes
        // the closing one itself.
        EXPECT_EQ(callsWithoutTexts().back(), Entry::Done)
            << "the session is closed, by the cleanup's Done or the closing one";
        EXPECT_EQ(summaryLine().at("not_run_steps"), json::parse(c.notRun));
    }
}

// A second request while the cleanup runs ends it after the call in
// progress: the rest of a repeated send is not made.
TEST_F(SetupCleanup, ASecondStopRequestEndsACleanupSendAfterItsExchange)
{
    std::string sequence = ThreeParts;
    const std::string powerOff = "message = [2, 202, 0, 0, 0, 0, 0, 0]\n";
    // Adds a count of 20 to the power-off step alone. If its message line in ThreeParts changes,
    // find() returns npos and replace() throws, so the test cannot go on with an unchanged
    // sequence.
    sequence.replace(sequence.find(powerOff), powerOff.size(),
                     powerOff + "count = 20\ninterval = 0\n");
    // Send 1 is the first read, and the request made there ends the main part. Sends 2 and 3 are
    // power off, and the request during send 3 is the second one, which ends the cleanup.
    int sends = 0;
    ScriptedLibrary::script().duringSend = [&] {
        // The first read, then the cleanup's second send.
        if (++sends == 1 || sends == 3)
            StopRequest::request();
    };
    ASSERT_EQ(runAll(sequence), Interrupted) << terminal;
    EXPECT_EQ(sendFunctions(), (std::vector<uint32_t>{200, PowerOff, PowerOff})) << terminal;
    // Step 4 was not run and has no line, so the lines are those of steps 1, 2, 3 and 5, and index
    // 3 is step 5.
    const json cleanupSend = linesOf("step").at(3);
    EXPECT_EQ(cleanupSend.at("step"), 5);
    EXPECT_EQ(cleanupSend.at("verdict"), "interrupted");
    // Of the 20 sends asked for, two were made, the one in progress at the second request
    // included.
    EXPECT_EQ(cleanupSend.at("not_made"), 18);
}

TEST_F(SetupCleanup, NoCleanupRunsAfterTheLibraryFailed)
{
    // Replaces the fixture's library with one that fails at its first Send, the first read of step
    // 3.
    library = std::make_shared<FailingLibrary>(Entry::Send, 1,
                                               "the device library crashed (SIGSEGV) during Send");
    ASSERT_EQ(runAll(), TheLibraryFailed) << terminal;

    EXPECT_EQ(callsWithoutTexts(), (std::vector{Entry::Init, Entry::SetConfig, Entry::Send}))
        << "no call after the failure, the cleanup's neither";
    // One range spans the end of the main part and the whole cleanup: steps 4, 5 and 6.
    EXPECT_EQ(summaryLine().at("not_run_steps"),
              json::parse(R"([{"first": 4, "count": 3, "reason": "the device library failed"}])"));
    EXPECT_NE(terminal.find("  step 4 to cleanup step 6 not run: the device library failed\n"),
              std::string::npos)
        << terminal;
    const std::string junit = read("run.xml");
    EXPECT_NE(junit.find("<testcase name=\"cleanup 6 done\" classname=\"Powered meter\" "
                         "time=\"0.000\">\n      <skipped message=\"not run: the device library "
                         "failed\"/>"),
              std::string::npos)
        << junit;
}

// The page made again from the log says the same of every part.
TEST_F(SetupCleanup, ALogOfThreePartsIsReplayedAsRun)
{
    // A failed setup step gives the page both a failed step and steps not run, so the replay has
    // to restore the parts and the reason from the log.
    ScriptedLibrary::script().nextCodes[Entry::SetConfig] = {5};
    ASSERT_EQ(run(ThreeParts, {"--jsonl", path("run.jsonl"), "--html", path("run.html")}),
              AStepFailed);
    // The writing time differs between the page of the run and the one made from the log, so it is
    // taken out before they are compared.
    const std::string page = withoutWritingTime(read("run.html"));
    EXPECT_EQ(pageFromLog("run.jsonl"), page);
    EXPECT_NE(page.find("<td align=\"right\">setup 2</td>"), std::string::npos) << page;
    EXPECT_NE(page.find("setup step 2 failed</td>"), std::string::npos) << page;
}

TEST_F(SetupCleanup, SetupAndCleanupMustBeArraysOfTablesBesideAtLeastOneStep)
{
    // The first text has a valid step, so only the type of setup is at fault, and the position
    // points at the value: the 1 is the ninth character. The second shows that a cleanup does not
    // count as a step.
    const std::vector<std::pair<std::string, std::string>> refused{
        {"setup = 1\n[[step]]\ncall = \"version\"\n",
         "s.toml:1:9: setup must be an array of tables, written [[setup]]"},
        {"[[cleanup]]\ncall = \"done\"\n", "s.toml:1:1: the sequence has no [[step]]"},
    };
    for (const auto &[text, problem] : refused) {
        const ReadSequence read = readSequence(text, "s.toml");
        // Fatal, since front() on an empty list would be undefined.
        ASSERT_FALSE(read.problems.empty()) << text;
        EXPECT_EQ(read.problems.front(), problem) << text;
    }
}

} // namespace
