// The runner's program on the scripted fake: the calls it makes, the
// verdicts, the exit code and every output, for passing, failing and
// interrupted runs.

#include "CsvReader.h"
#include "HostName.h"
#include "RecordRow.h"
#include "RunnerFixture.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>

#ifdef _WIN32
#include <windows.h>
#endif
#ifdef __linux__
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#endif

namespace {

using ScriptedLibrary::Entry;
using json = nlohmann::json;

// A sequence that uses each library call and passes on the scripted meter. Its send step repeats
// three times and checks the reply in every form: status under a mask, first cell, number, text
// and hexadecimal. The numbers are partly written as texts, "$C8" for 200 and "-1" for a cell with
// all bits set, to take those forms through the whole program.
constexpr const char *Meter = R"(name = "Meter at address 2"

[[step]]
call = "version"
expect = { version = { min = 1.00 } }

[[step]]
call = "init"

[[step]]
call = "setconfig"
baud = 9600
timeout = "$C8"
repetitions = 2

[[step]]
call = "getconfig"
expect = { baud = 9600, timeout = 200, repetitions = 2 }

[[step]]
name = "meter answers"
call = "send"
message = [2, 200, 0, 0, 0, 0, 0, "-1"]
count = 3
interval = 0
[step.expect]
rx_status = 0
status = { mask = "0x0003", equals = "0x0003" }
d1 = 57
real = { min = 120.0, max = 130.0 }
string = "90"
dword = "02003039h"

[[step]]
call = "done"
)";

// Sets up the fake that Meter passes on. It changes only these fields, so a test can add codes,
// durations or callbacks before or after it, but must set its own reply or receive status after
// it.
void scriptTheMeter()
{
    ScriptedLibrary::Script &script = ScriptedLibrary::script();
    script.configuration = ScriptedLibrary::LineParameters{9600, 200, 2};
    // These four cells serve every reading of a reply: the text "90" (57 and 48 are its
    // characters, 0 ends it), the hexadecimal 02003039h from the last byte to the first, and 57 +
    // 48 × 256 = 12345, which with two decimals is 123.45.
    script.reply = cells({57, 48, 0, 2});
    script.statusRegister = 3;
    script.rxStatus = 0;
}

// The order of the line types shows the course of a run: exchanges come before the step they
// belong to. A line without a type makes at throw and so fails the test.
std::vector<std::string> typesOf(const std::vector<json> &lines)
{
    std::vector<std::string> types;
    for (const json &line : lines)
        types.push_back(line.at("type"));
    return types;
}

// The library calls without the texts asked after them.
std::vector<Entry> callsWithoutTexts()
{
    std::vector<Entry> calls;
    // Text queries are left out because they depend on the codes returned and would hide the order
    // of the real calls. Tests that care about them look at entries itself.
    for (Entry entry : ScriptedLibrary::entries())
        if (entry != Entry::Error)
            calls.push_back(entry);
    return calls;
}

// Follows one passing run through everything it leaves behind. Six steps give eight exchanges, as
// the send step makes three, and the indexes into log and record below are counted from that.
TEST_F(RunnerTest, PassingRunMakesEachCallOnceAndSaysPassEverywhere)
{
    scriptTheMeter();
    ASSERT_EQ(run(Meter, {"--jsonl", path("run.jsonl"), "--junit", path("run.xml"), "--record",
                          path("run.csv")}),
              EveryStepPassed)
        << errorOutput;

    EXPECT_EQ(callsWithoutTexts(), (std::vector{Entry::Version, Entry::Init, Entry::SetConfig,
                                                Entry::GetConfig, Entry::Send, Entry::Send,
                                                Entry::Send, Entry::Done}));
    const auto &calls = ScriptedLibrary::calls();
    const auto setConfig = std::find_if(calls.begin(), calls.end(),
                                        [](const auto &c) { return c.entry == Entry::SetConfig; });
    // The search returns the end of the list when no such call was made, and dereferencing that
    // would be undefined.
    ASSERT_NE(setConfig, calls.end());
    EXPECT_EQ(setConfig->parameters, (ScriptedLibrary::LineParameters{9600, 200, 2}));
    const auto send = std::find_if(calls.begin(), calls.end(),
                                   [](const auto &c) { return c.entry == Entry::Send; });
    ASSERT_NE(send, calls.end());
    // The handle init gave out must come back with the send; in decimal it is 10052.
    EXPECT_EQ(send->handle, 0x2744u);
    // The -1 of the sequence wraps to the largest 32-bit value.
    EXPECT_EQ(send->tx, cells({2, 200, 0, 0, 0, 0, 0, 4294967295u}));

    EXPECT_NE(
        terminal.find("PASS: 6 of 6 steps passed, 0 failed, 0 not run; 8 exchanges, 0 failed"),
        std::string::npos)
        << terminal;
    EXPECT_TRUE(errorOutput.empty()) << errorOutput;

    // One line for the run, eight for exchanges, six for steps and one for the summary make
    // sixteen.
    const std::vector<json> lines = jsonLines("run.jsonl");
    ASSERT_EQ(typesOf(lines), (std::vector<std::string>{
                                  "run", "exchange", "step", "exchange", "step", "exchange", "step",
                                  "exchange", "step", "exchange", "exchange", "exchange", "step",
                                  "exchange", "step", "summary"}));
    // The four steps before the send take two lines each after the run's line, so its first
    // exchange is at 1 + 4 × 2 = 9.
    const json &exchange = lines.at(9);
    EXPECT_EQ(exchange.at("step"), 5);
    EXPECT_EQ(exchange.at("step_name"), "meter answers");
    EXPECT_EQ(exchange.at("code"), 0);
    EXPECT_EQ(exchange.at("code_text"), "text 0");
    EXPECT_EQ(exchange.at("reply"), json({57, 48, 0, 2}));
    EXPECT_EQ(exchange.at("status"), 3);
    EXPECT_EQ(exchange.at("rx_status"), 0);
    // Compared as a whole object, so a form that is missing or one too many fails as well.
    EXPECT_EQ(exchange.at("shown"), json({{"decimals", "57 48 0 2 "},
                                          {"dword", "02003039h"},
                                          {"real", "123.45"},
                                          {"string", "90"}}));
    EXPECT_TRUE(exchange.at("call_ms").is_number());
    EXPECT_TRUE(
        std::regex_match(exchange.at("time").get<std::string>(),
                         std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d)")));
    // After the three exchanges at 9, 10 and 11 comes the step that sums them up.
    EXPECT_EQ(lines.at(12).at("verdict"), "pass");
    EXPECT_EQ(lines.at(12).at("exchanges"), 3);
    const json &summary = lines.back();
    EXPECT_EQ(summary.at("verdict"), "pass");
    EXPECT_EQ(summary.at("exchanges"), 8);
    // The field is null when the runner had no session left to close; otherwise it describes the
    // Done that the runner made itself.
    EXPECT_EQ(summary.at("closing_done"), nullptr) << "the sequence closed its session itself";

    const std::string junit = read("run.xml");
    EXPECT_NE(junit.find("<testsuite name=\"Meter at address 2\" tests=\"6\" failures=\"0\" "
                         "errors=\"0\" skipped=\"0\""),
              std::string::npos)
        << junit;
    EXPECT_EQ(junit.find("<failure"), std::string::npos);

    const std::string record = read("run.csv");
    // The record has to open with the UTF-8 byte order mark. It is checked here and then skipped,
    // as the reader would take it for part of the first column's name.
    ASSERT_EQ(record.substr(0, 3), "\xEF\xBB\xBF");
    const auto rows = readCsv(std::string_view(record).substr(3));
    ASSERT_TRUE(rows) << record;
    // A header and one row for each exchange. The width of each row is asserted too, because the
    // lookup below uses unchecked indexes.
    ASSERT_EQ(rows->size(), 1u + 8u);
    for (const auto &row : *rows)
        ASSERT_EQ(row.size(), ColumnCount);
    const auto column = [&](std::size_t r, Column c) { return (*rows)[r][std::size_t(c)]; };
    std::vector<std::string> commands;
    for (std::size_t r = 1; r < rows->size(); ++r)
        commands.push_back(column(r, Column::Command));
    EXPECT_EQ(commands, (std::vector<std::string>{"Version", "Init", "SetConfig", "GetConfig",
                                                  "Send", "Send", "Send", "Done"}))
        << "the window's command names";
    // Row 5 is the first send, the fifth call of the run and, since the steps before it make one
    // call each, also the fifth step.
    EXPECT_EQ(column(5, Column::Trigger), "step 5");
    EXPECT_EQ(column(5, Column::SentD4), "4294967295");
    EXPECT_EQ(column(5, Column::ShownReal), "123.45");
    EXPECT_TRUE(std::regex_match(column(5, Column::CallTime), std::regex(R"(\d+\.\d{3})")));
    EXPECT_EQ(column(1, Column::ShownVersion), "1.00");
    EXPECT_EQ(column(1, Column::Handle), "") << "Version takes no handle";
}

// One expectation tried on one step. The test builds the sequence from it, so a new case needs
// only a row in the table.
struct ExpectationCase
{
    const char *what;
    const char *step;        // the step's call and values, before its expect
    const char *expect;
    // A regular expression that must match the whole reason, so dots in numbers are escaped and
    // measured times can be given as patterns.
    const char *reason;      // empty when the exchange passes
};

// GoogleTest finds this by the argument's namespace and prints the case by its description;
// otherwise it would print the structure's raw bytes.
void PrintTo(const ExpectationCase &c, std::ostream *out)
{
    *out << c.what;
}

// Joins the runner's fixture with the parameter, so that TEST_P can use both run and GetParam.
class Expectation : public RunnerTest, public ::testing::WithParamInterface<ExpectationCase>
{
};

// Ends in a line break on purpose: tests append further keys such as count or expect, which then
// belong to the same step.
constexpr const char *MeterSend = "call = \"send\"\nmessage = [2, 200, 0, 0, 0, 0, 0, 0]\n";

// The fake's meter answers 57 48 0 2 (123.45, "90"), status 03h, receive
// status 0, code 0; its version is 1.00, its handle 10052, its line 9600,
// 200 ms, 2 repetitions; a send takes at least 3 ms.
TEST_P(Expectation, PassesOrFailsWithItsReason)
{
    scriptTheMeter();
    // Three milliseconds make sure that the limit of 1 ms is missed on a machine of any speed,
    // while 60000 leaves ample room for the case that has to pass.
    ScriptedLibrary::script().sendDuration = std::chrono::milliseconds(3);
    const ExpectationCase &c = GetParam();
    // Init comes first in every case, so the step under test is always the second and its exchange
    // always at the same place in the log.
    const std::string sequence = std::string("[[step]]\ncall = \"init\"\n[[step]]\n") + c.step
                                 + "expect = { " + c.expect + " }\n";
    const bool passes = std::string(c.reason).empty();
    ASSERT_EQ(run(sequence, {"--jsonl", path("run.jsonl")}), passes ? EveryStepPassed : AStepFailed)
        << terminal << errorOutput;
    const std::vector<json> lines = jsonLines("run.jsonl");
    // The run's line, then init's exchange and step, then this one.
    const json &exchange = lines.at(3);
    ASSERT_EQ(exchange.at("type"), "exchange");
    if (passes) {
        EXPECT_EQ(exchange.at("reasons"), json::array());
        return;
    }
    // Exactly one reason: a value that was not asked about must not add a complaint.
    ASSERT_EQ(exchange.at("reasons").size(), 1u) << exchange;
    EXPECT_TRUE(
        std::regex_match(exchange.at("reasons")[0].get<std::string>(), std::regex(c.reason)))
        << exchange.at("reasons")[0];
    // The terminal has to repeat the log's reason word for word, after the number of the exchange
    // within its step.
    EXPECT_NE(terminal.find("    exchange 1: " + exchange.at("reasons")[0].get<std::string>()),
              std::string::npos)
        << terminal;
}

// Ranges include their ends, as the cases with min equal to max show. Under a mask only the masked
// bits count: 03h with 06h leaves 02h, which is not 06h. A dword is compared as text, so
// "2003039h" fails although it is the same number without its leading zero. Reasons give numbers
// in decimal, hence 15 for "$F".
const ExpectationCase ExpectationCases[] = {
    {"code met", MeterSend, "code = 0", ""},
    {"code missed", MeterSend, "code = { min = 1, max = 9 }", "code 0 is below its min 1"},
    {"rx_status met", MeterSend, "rx_status = 0", ""},
    {"rx_status missed", MeterSend, "rx_status = 256", "rx_status 0 is not 256"},
    {"status met", MeterSend, "status = { mask = \"$02\", equals = 2 }", ""},
    {"status missed under a mask", MeterSend, "status = { mask = \"$06\", equals = 6 }",
     "status 03h under the mask 06h is 02h, not 06h"},
    {"status missed whole", MeterSend, "status = 1", "status 03h not 01h"},
    {"d1 met", MeterSend, "d1 = 57", ""},
    {"d2 above its max", MeterSend, "d2 = { max = 40 }", "d2 48 is above its max 40"},
    {"d4 met by a range", MeterSend, "d4 = { min = 2, max = 2 }", ""},
    {"real met", MeterSend, "real = { min = 123.45, max = 123.45 }", ""},
    {"real above its max", MeterSend, "real = { min = 120.0, max = 123.4 }",
     "real 123\\.45 is above its max 123\\.4"},
    {"string met", MeterSend, "string = \"90\"", ""},
    {"string missed", MeterSend, "string = \"91\"", "string \"90\" is not \"91\""},
    {"dword met", MeterSend, "dword = \"02003039h\"", ""},
    {"dword missed", MeterSend, "dword = \"2003039h\"", "dword \"02003039h\" is not \"2003039h\""},
    {"max_ms met", MeterSend, "max_ms = 60000", ""},
    {"max_ms missed", MeterSend, "max_ms = 1", "call time \\d+\\.\\d{3} ms is above its max 1 ms"},
    {"version met", "call = \"version\"\n", "version = { min = 1.00 }", ""},
    {"version below its min", "call = \"version\"\n", "version = { min = 1.01 }",
     "version 1\\.00 is below its min 1\\.01"},
    {"line parameters met", "call = \"getconfig\"\n", "baud = 9600, timeout = 200, repetitions = 2",
     ""},
    {"baud missed", "call = \"getconfig\"\n", "baud = 19200", "baud 9600 is not 19200"},
    {"timeout missed", "call = \"getconfig\"\n", "timeout = { max = 100 }",
     "timeout 200 is above its max 100"},
    {"repetitions missed", "call = \"getconfig\"\n", "repetitions = \"$F\"",
     "repetitions 2 is not 15"},
};

// The cases run only through this line; TEST_P alone defines the body without any parameter.
INSTANTIATE_TEST_SUITE_P(EachKind, Expectation, ::testing::ValuesIn(ExpectationCases));

// A passing and a failing expectation on the same handle. The terminal text is replaced by each
// run, so the reason found last is the failing run's.
TEST_F(RunnerTest, InitsHandleCanBeExpected)
{
    EXPECT_EQ(run("[[step]]\ncall = \"init\"\nexpect = { handle = 10052 }\n"), EveryStepPassed);
    EXPECT_EQ(run("[[step]]\ncall = \"init\"\nexpect = { handle = 1 }\n"), AStepFailed);
    EXPECT_NE(terminal.find("exchange 1: handle 10052 is not 1"), std::string::npos) << terminal;
}

// The fake answers the second and fourth of five sends with a wrong D1.
class MaxFailed : public RunnerTest
{
protected:
    void SetUp() override
    {
        // This has to come first: it resets the fake, which would wipe out the script and callback
        // set after it.
        RunnerTest::SetUp();
        scriptTheMeter();
        // Runs inside every send and sets the reply that this same send returns, so the count is
        // raised before it is compared: the second and fourth sends get 58 and the others 57.
        ScriptedLibrary::script().duringSend = [this] {
            ++sends;
            ScriptedLibrary::script().reply
                = cells({sends == 2 || sends == 4 ? 58u : 57u, 48, 0, 2});
        };
    }

    // Five sends without a pause, of which two always fail; the argument alone decides whether the
    // step passes.
    std::string sequence(int maxFailed) const
    {
        return std::string("[[step]]\ncall = \"init\"\n[[step]]\n") + MeterSend
               + "count = 5\ninterval = 0\nexpect = { d1 = 57, max_failed = "
               + std::to_string(maxFailed) + " }\n";
    }

    // GoogleTest makes a new fixture object for each test, so the count starts at 0 every time.
    int sends = 0;
};

// Two failures with two allowed: the limit itself still passes. The failed exchanges are
// nevertheless counted and their reasons kept, so a passing step does not hide them.
TEST_F(MaxFailed, AllowsThatManyFailedExchanges)
{
    ASSERT_EQ(run(sequence(2), {"--jsonl", path("run.jsonl")}), EveryStepPassed) << terminal;
    // The run's line, two lines for init and five exchanges come before it, so the send's step is
    // at index 8.
    const json step = jsonLines("run.jsonl").at(8);
    EXPECT_EQ(step.at("type"), "step");
    EXPECT_EQ(step.at("verdict"), "pass");
    EXPECT_EQ(step.at("failed"), 2);
    EXPECT_EQ(step.at("reasons"),
              json({"exchange 2: d1 58 is not 57", "exchange 4: d1 58 is not 57"}));
}

// The same two failures against a limit of one. Here the step fails, and terminal, log and JUnit
// file must agree on the count and on the reasons.
TEST_F(MaxFailed, FailsTheStepWithOneMore)
{
    ASSERT_EQ(run(sequence(1), {"--jsonl", path("run.jsonl"), "--junit", path("run.xml")}),
              AStepFailed);
    EXPECT_NE(terminal.find("FAIL        2   send"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("    exchange 2: d1 58 is not 57\n    exchange 4: d1 58 is not 57\n"),
              std::string::npos)
        << terminal;
    EXPECT_NE(terminal.find("  expected code, missed a limit: 2\n"), std::string::npos) << terminal;
    EXPECT_EQ(terminal.find("code 0 - text 0"), std::string::npos)
        << "a code as expected is no failure: " << terminal;
    const std::vector<json> lines = jsonLines("run.jsonl");
    ASSERT_FALSE(lines.empty());
    const json &summary = lines.back();
    EXPECT_EQ(summary.at("verdict"), "fail");
    // Both sends returned 0 as expected and only D1 was wrong, so the table of codes stays empty
    // and the two are counted as missed limits.
    EXPECT_EQ(summary.at("failures_by_code"), json::array());
    EXPECT_EQ(summary.at("failed_limits"), 2);
    EXPECT_EQ(summary.at("closing_done").at("code"), 0) << "the session left open is closed";
    const std::string junit = read("run.xml");
    EXPECT_NE(junit.find("tests=\"2\" failures=\"1\" errors=\"0\" skipped=\"0\""),
              std::string::npos)
        << junit;
    // The message compares the failures with the limit, and the body holds one reason a line. The
    // line breaks are written as &#10;.
    EXPECT_NE(
        junit.find("<failure message=\"2 of 5 exchanges failed, 1 allowed\" type=\"expectation\">"
                   "exchange 2: d1 58 is not 57&#10;exchange 4: d1 58 is not 57&#10;</failure>"),
        std::string::npos)
        << junit;
}

// An exchange whose code was not the one expected is counted by its code;
// one whose code was as expected but that missed a limit is counted apart,
// never beside a code that says it succeeded.
TEST_F(RunnerTest, SummaryCountsUnexpectedCodesApartFromMissedLimits)
{
    scriptTheMeter();
    // All sends return 7. A step without an expect wants code 0 and so fails by its code; the
    // other step wants 7 and gets it, but wants D1 58 where the meter gives 57.
    ScriptedLibrary::script().codes[Entry::Send] = 7;
    const std::string sequence = std::string("[[step]]\ncall = \"init\"\n[[step]]\n") + MeterSend
                                 + "[[step]]\n" + MeterSend + "expect = { code = 7, d1 = 58 }\n";
    ASSERT_EQ(run(sequence, {"--jsonl", path("run.jsonl")}), AStepFailed) << errorOutput;
    // Init and two sends are three exchanges; the Done that closes the session afterwards is not
    // counted among them.
    EXPECT_NE(terminal.find("; 3 exchanges, 2 failed\n"
                            "  unexpected code 7 - text 7: 1\n"
                            "  expected code, missed a limit: 1\n"),
              std::string::npos)
        << terminal;
    const std::vector<json> lines = jsonLines("run.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().at("failed_exchanges"), 2);
    // The second send returned 7 as well but was expected to, so the count for this code is 1 and
    // not 2.
    EXPECT_EQ(lines.back().at("failures_by_code"),
              json::parse(R"([{"code":7,"text":"text 7","count":1}])"));
    EXPECT_EQ(lines.back().at("failed_limits"), 1);
}

// Sends that block past their beat merge the beats; the summary adds up
// every step's.
TEST_F(RunnerTest, SummaryAddsTheMissedBeatsOfEveryStep)
{
    // Each send lasts about ten times its interval of 1, so beats are certain to pass while it
    // blocks. How many depends on the machine, which is why the test adds up the steps' numbers
    // instead of expecting a fixed one.
    ScriptedLibrary::script().sendDuration = std::chrono::milliseconds(10);
    const std::string slowSends = std::string(MeterSend) + "count = 3\ninterval = 1\n";
    const std::string sequence = "[[step]]\n" + slowSends + "[[step]]\n" + slowSends
                                 + "[[step]]\ncall = \"version\"\n";
    ASSERT_EQ(run(sequence, {"--jsonl", path("run.jsonl")}), EveryStepPassed) << errorOutput;
    const std::vector<json> lines = jsonLines("run.jsonl");
    uint64_t missed = 0;
    std::size_t steps = 0;
    for (const json &line : lines) {
        // The summary line has a missed_beats too, which must stay out of the sum it is compared
        // with.
        if (line.at("type") != "step")
            continue;
        ++steps;
        missed += line.at("missed_beats").get<uint64_t>();
        if (line.at("call") == "send") {
            EXPECT_GT(line.at("missed_beats"), 0) << line;
        }
    }
    // Makes sure the loop saw both send steps and the version step, since an empty log would
    // satisfy the checks inside it.
    ASSERT_EQ(steps, 3u);
    EXPECT_EQ(lines.back().at("missed_beats"), missed);
    EXPECT_NE(terminal.find("  missed beats: " + std::to_string(missed) + ";"), std::string::npos)
        << terminal;
}

// STOP holds the place for a line and is not valid TOML, so this text is to be used only through
// withStop.
constexpr const char *FailingThenVersion = R"([[step]]
call = "init"
[[step]]
call = "send"
message = [9, 200, 0, 0, 0, 0, 0, 0]
expect = { rx_status = 0 }
STOP
[[step]]
call = "version"
)";

std::string withStop(const char *stop)
{
    std::string sequence = FailingThenVersion;
    // Takes out the four letters of STOP and puts the given line there; an empty argument leaves a
    // blank line, which TOML ignores. The search finds the first STOP, and the text has only one.
    return sequence.replace(sequence.find("STOP"), 4, stop);
}

// After a failed step the run goes on; at its end the session left open is
// closed by one Done, without asking its text, as "Konec" closes it.
TEST_F(RunnerTest, RunGoesOnAfterAFailedStepAndClosesTheSession)
{
    // The send wants receive status 0, so it fails on 256, while init and version do not look at
    // it.
    ScriptedLibrary::script().rxStatus = 256;
    EXPECT_EQ(run(withStop(""), {"--record", path("run.csv")}), AStepFailed);
    EXPECT_EQ(callsWithoutTexts(),
              (std::vector{Entry::Init, Entry::Send, Entry::Version, Entry::Done}));
    // The unfiltered list is used here: a text asked after the closing Done would be its last
    // entry.
    EXPECT_EQ(ScriptedLibrary::entries().back(), Entry::Done);
    EXPECT_NE(terminal.find("FAIL: 2 of 3 steps passed, 1 failed, 0 not run"), std::string::npos)
        << terminal;
    const auto rows = readCsv(std::string_view(read("run.csv")).substr(3));
    ASSERT_TRUE(rows);
    const auto &last = rows->back();
    EXPECT_EQ(last[std::size_t(Column::Command)], "Done");
    // No step made this call, so its trigger names the end of the run instead of a step's number.
    EXPECT_EQ(last[std::size_t(Column::Trigger)], "end");
    EXPECT_EQ(last[std::size_t(Column::Handle)], "10052");
    EXPECT_EQ(last[std::size_t(Column::ErrorText)], "") << "no text asked";
}

// With the stop rule the failing send is the last step made. Version is reported as not run,
// neither passed nor failed, and the session is closed as after a complete run.
TEST_F(RunnerTest, StopOnFailureEndsTheRunThereAndClosesTheSession)
{
    ScriptedLibrary::script().rxStatus = 256;
    EXPECT_EQ(run(withStop("stop_on_failure = true"), {"--jsonl", path("run.jsonl"), "--junit",
                                                       path("run.xml")}),
              AStepFailed);
    EXPECT_EQ(callsWithoutTexts(), (std::vector{Entry::Init, Entry::Send, Entry::Done}));
    EXPECT_NE(terminal.find("FAIL: 1 of 3 steps passed, 1 failed, 1 not run"), std::string::npos)
        << terminal;
    // A copy, because the vector returned by jsonLines does not outlive this statement.
    const json summary = jsonLines("run.jsonl").back();
    EXPECT_EQ(summary.at("not_run"), 1);
    const std::string junit = read("run.xml");
    // The sum has to work out: three tests are one passed, one failed and one skipped, the last
    // being the step never reached.
    EXPECT_NE(junit.find("tests=\"3\" failures=\"1\" errors=\"0\" skipped=\"1\""),
              std::string::npos)
        << junit;
    EXPECT_NE(junit.find("<skipped message=\"not run: an earlier step stopped the run\"/>"),
              std::string::npos)
        << junit;
}

// Fifty sends leave many to come when the first is interrupted, and the version step behind them
// shows that later steps are dropped as well.
constexpr const char *LongSend = R"(name = "long"
[[step]]
call = "init"
[[step]]
call = "send"
message = [2, 200, 0, 0, 0, 0, 0, 0]
count = 50
interval = 0
[[step]]
call = "version"
)";

// What every interrupted run of LongSend must show, however the stop was asked for. The calls are
// read from the fake itself, so this has to be called after the run and before the fake is reset.
void expectInterruptedEverywhere(const std::string &terminal, const std::vector<json> &lines,
                                 const std::string &junit)
{
    EXPECT_EQ(callsWithoutTexts(), (std::vector{Entry::Init, Entry::Send, Entry::Done}))
        << "the send in progress finishes, no other starts, and Done follows";
    EXPECT_NE(terminal.find("INTERRUPTED: 1 of 3 steps passed, 0 failed, 1 not run"),
              std::string::npos)
        << terminal;
    // The version step leaves no line at all; it shows only in the summary's count of steps not
    // run.
    EXPECT_EQ(typesOf(lines), (std::vector<std::string>{"run", "exchange", "step", "exchange",
                                                        "step", "summary"}));
    // Index 4 is the send's step, after the run's line, init's two lines and the one exchange
    // made.
    EXPECT_EQ(lines.at(4).at("verdict"), "interrupted");
    EXPECT_EQ(lines.at(4).at("exchanges"), 1);
    EXPECT_EQ(lines.back().at("verdict"), "interrupted");
    EXPECT_EQ(lines.back().at("closing_done").at("handle"), 0x2744);
    EXPECT_NE(junit.find("<property name=\"verdict\" value=\"interrupted\"/>"), std::string::npos);
    // Two are skipped here although the terminal says one was not run: JUnit has no state for an
    // interrupted step, so it counts as skipped beside the version step.
    EXPECT_NE(junit.find("tests=\"3\" failures=\"0\" errors=\"0\" skipped=\"2\""),
              std::string::npos)
        << junit;
    EXPECT_NE(
        junit.find("<skipped message=\"interrupted after 1 exchange, 0 failed\"/>"),
        std::string::npos)
        << junit;
}

// The request is made from inside the first send, so it is pending before that send returns. The
// exit code is Interrupted although no step failed.
TEST_F(RunnerTest, StopRequestDuringASendFinishesItClosesTheSessionAndSaysInterrupted)
{
    ScriptedLibrary::script().sendDuration = std::chrono::milliseconds(20);
    ScriptedLibrary::script().duringSend = [] { StopRequest::request(); };
    EXPECT_EQ(run(LongSend, {"--jsonl", path("run.jsonl"), "--junit", path("run.xml")}),
              Interrupted);
    expectInterruptedEverywhere(terminal, jsonLines("run.jsonl"), read("run.xml"));
}

#ifdef _WIN32
// Ctrl+C comes through the console, to a handler Windows runs on a thread of
// its own: the send waits for the request to arrive, not for a time.
TEST_F(RunnerTest, CtrlCDuringASendIsAStopRequest)
{
    // The callback changes this local through a reference, which holds because run returns before
    // the variable goes out of scope.
    bool generated = true;
    ScriptedLibrary::script().duringSend = [&generated] {
        generated = ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
        // Returning at once could let further sends start before the handler's thread has run. The
        // 30 seconds only bound the wait if the event never arrives.
        if (generated)
            StopRequest::sleepUntil(std::chrono::steady_clock::now() + std::chrono::seconds(30));
    };
    const int exitCode = run(LongSend, {"--jsonl", path("run.jsonl"), "--junit", path("run.xml")});
    // Without a console the event cannot be sent, the run is never interrupted and its results say
    // nothing about Ctrl+C. This can only be known after the run, as the attempt is made inside
    // it.
    if (!generated)
        GTEST_SKIP() << "no console to send Ctrl+C through (Wine without a terminal)";
    EXPECT_EQ(exitCode, Interrupted);
    expectInterruptedEverywhere(terminal, jsonLines("run.jsonl"), read("run.xml"));
}
#else
TEST_F(RunnerTest, SigintDuringASendIsAStopRequest)
{
    // raise returns only after the handler has run on this thread, so the request is set before
    // the send ends. It relies on the runner having installed its handler: by default SIGINT would
    // end the test program.
    ScriptedLibrary::script().duringSend = [] { std::raise(SIGINT); };
    EXPECT_EQ(run(LongSend, {"--jsonl", path("run.jsonl"), "--junit", path("run.xml")}),
              Interrupted);
    expectInterruptedEverywhere(terminal, jsonLines("run.jsonl"), read("run.xml"));
}

// Each SIGINT says at once on standard error, the run being blocked in the
// send, that the send finishes first and within what time, and what
// follows; the time is known from line parameters set or read in this
// session, and said as its rule otherwise.
struct NoticeCase
{
    const char *what;
    // May contain {setconfig}, which the test replaces with SetConfig500. That constant is a
    // pointer and cannot be joined to a literal in the table.
    const char *before;   // the steps before the send
    const char *notice;   // after "morv2744-run: interrupted; the send in progress "
};

void PrintTo(const NoticeCase &c, std::ostream *out)
{
    *out << c.what;
}

class InterruptNoticeTest : public RunnerTest, public ::testing::WithParamInterface<NoticeCase>
{
};

// Its values differ from the fake's own 200 ms and 2 repetitions, so the notice shows which of the
// two it was worked out from: 500 × (1 + 1) = 1000 ms.
constexpr const char *SetConfig500 = "[[step]]\ncall = \"setconfig\"\nbaud = 9600\n"
                                     "timeout = 500\nrepetitions = 1\n";
// The wording for a session whose line parameters are not known: the formula stands in place of a
// number of milliseconds.
constexpr const char *RuleOfTheTime = "finishes first, in at most timeout × (1 + repetitions) "
                                      "of the line parameters, then the session is closed with "
                                      "Done";

// The fourth case sets the parameters, closes the session and opens another: what was known ends
// with the session, so the rule is given again. The last case never calls init, and its notice
// ends with the run instead of a Done.
const NoticeCase NoticeCases[] = {
    {"after a setconfig", "[[step]]\ncall = \"init\"\n{setconfig}",
     "finishes first, in at most 1000 ms (timeout 500 ms × (1 + 1 repetitions)), then the "
     "session is closed with Done"},
    {"after a getconfig", "[[step]]\ncall = \"init\"\n[[step]]\ncall = \"getconfig\"\n",
     "finishes first, in at most 600 ms (timeout 200 ms × (1 + 2 repetitions)), then the "
     "session is closed with Done"},
    {"before any setconfig", "[[step]]\ncall = \"init\"\n", RuleOfTheTime},
    {"after a setconfig of an earlier session",
     "[[step]]\ncall = \"init\"\n{setconfig}[[step]]\ncall = \"done\"\n"
     "[[step]]\ncall = \"init\"\n",
     RuleOfTheTime},
    {"without a session", "",
     "finishes first, in at most timeout × (1 + repetitions) of the line parameters, then the "
     "run ends"},
};

TEST_P(InterruptNoticeTest, EachSigintDuringASendSaysAtOnceWhatFollows)
{
    // What getconfig reads: 200 × (1 + 2) gives the 600 ms of the second case.
    ScriptedLibrary::script().configuration = ScriptedLibrary::LineParameters{9600, 200, 2};
    ScriptedLibrary::script().duringSend = [] {
        // Two signals within one send, so the test sees that the second is answered like the first
        // and does not end the program.
        std::raise(SIGINT);
        std::raise(SIGINT);
    };
    std::string before = GetParam().before;
    // The placeholder is 11 characters long; cases without it are used as they stand.
    if (const auto at = before.find("{setconfig}"); at != std::string::npos)
        before.replace(at, 11, SetConfig500);
    ::testing::internal::CaptureStderr();
    // The notice goes to the process's own standard error and not to the stream that run passes
    // in, so it has to be captured around the run.
    const int exitCode = run(before + "[[step]]\ncall = \"send\"\n"
                                      "message = [2, 200, 0, 0, 0, 0, 0, 0]\ncount = 50\n");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, Interrupted);
    const std::string notice = std::string("morv2744-run: interrupted; the send in progress ")
                               + GetParam().notice + "\n";
    // The whole text is compared: the notice exactly twice and nothing else.
    EXPECT_EQ(said, notice + notice);
    const std::vector<Entry> calls = callsWithoutTexts();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Entry::Send), 1)
        << "the send in progress finishes and no other starts";
}

INSTANTIATE_TEST_SUITE_P(Table, InterruptNoticeTest, ::testing::ValuesIn(NoticeCases));

// The signal comes inside the send, so the stop is already requested when the wait's turn comes.
// The wait is a whole day, 86400000 ms, so a runner that slept through the request would hang
// here.
TEST_F(RunnerTest, SigtermDuringAWaitEndsItAtOnce)
{
    ScriptedLibrary::script().duringSend = [] { std::raise(SIGTERM); };
    EXPECT_EQ(run("[[step]]\ncall = \"send\"\nmessage = [1, 2, 3, 4, 5, 6, 7, 8]\n"
                  "[[step]]\ncall = \"wait\"\nms = 86400000\n"),
              Interrupted);
    EXPECT_EQ(callsWithoutTexts(), std::vector{Entry::Send}) << "no session was opened";
}
#endif

#ifdef __linux__
// A thread asks for a stop once the run's thread sleeps in the wait, which
// the kernel shows as the thread blocked in ppoll; the wait's line then
// says how long it waited, not how long it was to wait. A run that ends
// without sleeping there ends the watch at once.
TEST_F(RunnerTest, InterruptedWaitShowsTheTimeItWaited)
{
    // The id is taken here, on the thread that will make the run; inside the lambda it would be
    // the watcher's own.
    const std::string runThread = "/proc/self/task/" + std::to_string(::gettid()) + "/syscall";
    // Both flags are shared by two threads without a lock, hence atomic.
    std::atomic<bool> sawTheWait = false;
    std::atomic<bool> runEnded = false;
    std::thread stopper([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Ends in one of three ways: the wait is seen, the run is over, or a minute has passed.
        while (!runEnded && std::chrono::steady_clock::now() < deadline) {
            long number = -1;
            // The kernel puts the number of the blocking system call first. For a running thread
            // it writes a word instead, the extraction fails and leaves 0; a file that cannot be
            // opened leaves -1. The loop then tries again.
            std::ifstream(runThread) >> number;
            if (number == SYS_ppoll) {
                sawTheWait = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked for even when the wait was never seen, or the run would sleep for its full day and
        // the join below would not return.
        StopRequest::request();
    });
    const int exitCode = run("[[step]]\ncall = \"wait\"\nms = 86400000\n");
    runEnded = true;
    // Must come before the first ASSERT: one that fails leaves the function, and destroying a
    // thread that is still joinable ends the program.
    stopper.join();
    ASSERT_TRUE(sawTheWait) << "the run ended (exit " << exitCode
                            << ") before its thread was seen in the wait:\n"
                            << terminal << errorOutput;
    EXPECT_EQ(exitCode, Interrupted);
    std::smatch waited;
    // The match refers to characters in terminal, so that text must not change while waited is in
    // use.
    ASSERT_TRUE(std::regex_search(terminal, waited,
                                  std::regex("\nINTERRUPTED 1   wait {33}waited (\\d+) of "
                                             "86400000 ms\n")))
        << terminal;
    // The time really waited varies, but the planned time in its place would mean that the
    // interruption was not measured.
    EXPECT_LT(std::stoll(waited[1]), 86400000);
}
#endif

// On a terminal a repeated send shows one line of progress, redrawn in
// place and wiped before the step's line; a pipe gets none.
TEST_F(RunnerTest, ProgressLineOnlyOnATerminal)
{
    const std::string sequence
        = std::string("[[step]]\n") + MeterSend + "count = 3\ninterval = 0\n";
    interactive = true;
    ASSERT_EQ(run(sequence), EveryStepPassed);
    // Progress is drawn after a carriage return so that each drawing covers the one before. The
    // last one, 3 of 3, is looked for, as it is the one that must be wiped.
    const auto drawn = terminal.find("\r  step 1 send: 3 of 3, 0 failed, last call ");
    ASSERT_NE(drawn, std::string::npos) << terminal;
    const auto lineEnd = terminal.find('\r', drawn + 1);
    ASSERT_NE(lineEnd, std::string::npos) << terminal;
    const std::size_t width = lineEnd - drawn - 1;
    // The wiping is a return, as many blanks as the line had characters, another return and the
    // step's line. That is 1 + width + 1 + 4 characters with "PASS"; for a line of 50 the
    // comparison covers 56.
    EXPECT_EQ(terminal.substr(lineEnd, width + 6),
              std::string("\r") + std::string(width, ' ') + "\rPASS")
        << "blanks over the line, then the step's line from its start";
    interactive = false;
    ASSERT_EQ(run(sequence), EveryStepPassed);
    EXPECT_EQ(terminal.find('\r'), std::string::npos) << terminal;
}

// Parameters and named messages: each case runs a sequence with its
// command line on the fake meter, and is either refused before any call
// with the place and the reason, or makes exactly its sends.
struct ParameterCase
{
    const char *what;
    const char *sequence;
    std::vector<std::string> settings;
    int exitCode;
    // Compared with all sends of the run, so an extra send fails as surely as a wrong one. It is
    // empty for a refused sequence.
    std::vector<TCellBuffer> sent;   // every send's cells, in order
    const char *said;                // on standard error; empty when nothing is
};

void PrintTo(const ParameterCase &c, std::ostream *out)
{
    *out << c.what;
}

class ParameterRun : public RunnerTest, public ::testing::WithParamInterface<ParameterCase>
{
};

// The meter at the address parameter, read through a named message.
constexpr const char *NamedMeter = R"([parameters]
address = 2
function = "$C8"

[messages]
read_value = ["<address>", "<function>", 0, 0, 0, 0, 0, 0]

[[step]]
call = "init"

[[step]]
call = "send"
message = "read_value"
)";

// Each setting gets its own --set option, in the table's order, which matters where a message
// names the setting that came first.
TEST_P(ParameterRun, IsUsedOrRefusedBeforeAnyCall)
{
    const ParameterCase &c = GetParam();
    scriptTheMeter();
    EXPECT_EQ(run(c.sequence, [&] {
                  std::vector<std::string> options;
                  for (const std::string &setting : c.settings)
                      options.insert(options.end(), {"--set", setting});
                  return options;
              }()),
              c.exitCode)
        << errorOutput << terminal;
    std::vector<TCellBuffer> sent;
    // Only the sends are picked out, so cases with and without an init can share the table.
    for (const auto &call : ScriptedLibrary::calls())
        if (call.entry == Entry::Send)
            sent.push_back(call.tx);
    EXPECT_EQ(sent, c.sent);
    if (c.exitCode == UsageError) {
        EXPECT_TRUE(ScriptedLibrary::calls().empty()) << "refused before any call";
    }
    // A failed expectation is reported on the terminal, so cases that end with AStepFailed still
    // want standard error empty.
    if (*c.said) {
        EXPECT_NE(errorOutput.find(c.said), std::string::npos) << errorOutput;
    } else {
        EXPECT_TRUE(errorOutput.empty()) << errorOutput;
    }
}

// The six cells not given are zero, like those of the messages it is compared with. It must be
// defined before the table, which copies it while the program starts.
const TCellBuffer MeterAt2 = cells({2, 200});

const ParameterCase ParameterCases[] = {
    {"the defaults", NamedMeter, {}, EveryStepPassed, {MeterAt2}, ""},
    {"an override", NamedMeter, {"address=3"}, EveryStepPassed, {cells({3, 200})}, ""},
    {"an override as a number text", NamedMeter, {"address=$FF"}, EveryStepPassed,
     {cells({255, 200})}, ""},
    {"an override of a number text by a negative number", NamedMeter, {"function=-1"},
     EveryStepPassed, {cells({2, 4294967295u})}, ""},
    {"an override that is no number where it is used", NamedMeter, {"address=abc"}, UsageError,
     {}, "sequence.toml:6:15: message \"read_value\" cell 1 \"abc\" is not a number"},
    {"an unknown parameter",
     "[parameters]\naddress = 2\n[[step]]\ncall = \"send\"\n"
     "message = [\"<adress>\", 200, 0, 0, 0, 0, 0, 0]\n",
     {}, UsageError, {},
     "sequence.toml:5:12: unknown parameter \"adress\"; the sequence declares address\n"
     "morv2744-run: the sequence is not valid"},
    {"a --set the sequence does not declare", NamedMeter, {"adress=3"}, UsageError, {},
     "--set adress=3: the sequence declares no parameter \"adress\"; it declares address, "
     "function"},
    {"a parameter set twice", NamedMeter, {"address=3", "address=4"}, UsageError, {},
     "--set address=4: parameter \"address\" is set twice, first by --set address=3"},
    {"an unknown message",
     "[[step]]\ncall = \"send\"\nmessage = \"read_valeu\"\n", {}, UsageError, {},
     "sequence.toml:3:11: unknown message \"read_valeu\"; the sequence names none in "
     "[messages]"},
    {"a message used by two steps, parameters in a step's own message and count",
     "[parameters]\naddress = 2\nsends = 2\n[messages]\nread = [\"<address>\", 200, 0, 0, 0, 0, "
     "0, 0]\n[[step]]\ncall = \"send\"\nmessage = \"read\"\ninterval = 0\n[[step]]\n"
     "call = \"send\"\nmessage = [\"<address>\", 201, 0, 0, 0, 0, 0, 0]\ncount = \"<sends>\"\n"
     "interval = 0\n",
     {"address=7"}, EveryStepPassed, {cells({7, 200}), cells({7, 201}), cells({7, 201})}, ""},
    {"an expected value as its default",
     "[parameters]\nfirst = 57\nlow = 120.5\n[[step]]\ncall = \"send\"\n"
     "message = [2, 200, 0, 0, 0, 0, 0, 0]\nexpect = { d1 = \"<first>\", real = { min = \"<low>\" "
     "} }\n",
     {}, EveryStepPassed, {MeterAt2}, ""},
    {"an expected value overridden to fail",
     "[parameters]\nfirst = 57\n[[step]]\ncall = \"send\"\n"
     "message = [2, 200, 0, 0, 0, 0, 0, 0]\nexpect = { d1 = \"<first>\" }\n",
     {"first=0x3A"}, AStepFailed, {MeterAt2}, ""},
    {"an expected text",
     "[parameters]\ntext = \"90\"\n[[step]]\ncall = \"send\"\n"
     "message = [2, 200, 0, 0, 0, 0, 0, 0]\nexpect = { string = \"<text>\" }\n",
     {"text=91"}, AStepFailed, {MeterAt2}, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, ParameterRun, ::testing::ValuesIn(ParameterCases));

// Every report but the record states the values the run used; the record
// keeps the window's columns.
TEST_F(RunnerTest, ReportsStateTheParametersValues)
{
    scriptTheMeter();
    // Only the address is overridden, so the reports have to show one value from the command line
    // beside one default.
    ASSERT_EQ(run(NamedMeter, {"--set", "address=3", "--jsonl", path("run.jsonl"), "--junit",
                               path("run.xml"), "--record", path("run.csv")}),
              EveryStepPassed)
        << errorOutput;
    // Only the first line is compared. The override came as text but is shown as the number 3,
    // while "$C8" stays quoted as the sequence wrote it and is not turned into 200.
    EXPECT_EQ(terminal.substr(0, terminal.find('\n')),
              "The sequence: 2 steps; station \"" + hostName() + "\"; address = 3, function = \"$C8\"");
    EXPECT_EQ(jsonLines("run.jsonl").back().at("parameters"),
              json({{"address", 3}, {"function", "$C8"}}));
    const std::string junit = read("run.xml");
    // The closing tag is part of the search, so the two parameters must be the last properties and
    // in the order they were declared.
    EXPECT_NE(junit.find("<property name=\"parameter address\" value=\"3\"/>\n"
                         "      <property name=\"parameter function\" value=\"$C8\"/>\n"
                         "    </properties>"),
              std::string::npos)
        << junit;
    const std::string record = read("run.csv");
    const auto rows = readCsv(std::string_view(record).substr(3));
    ASSERT_TRUE(rows) << record;
    // The sequence has only init and send; the third row is the Done with which the runner closes
    // the session.
    ASSERT_EQ(rows->size(), 1u + 3u) << "a header and a row for each call";
    for (const auto &row : *rows)
        EXPECT_EQ(row.size(), ColumnCount);
}

// The whole terminal text has to match, so a line for the passing init or version step would fail
// it. Only the parts that depend on time are left open.
TEST_F(RunnerTest, QuietShowsOnlyFailedStepsAndTheSummary)
{
    ScriptedLibrary::script().rxStatus = 256;
    EXPECT_EQ(run(withStop(""), {"--quiet"}), AStepFailed);
    EXPECT_TRUE(std::regex_match(
        terminal,
        std::regex(
            "FAIL        2   send                                 1 exchange, 1 failed, "
            "call \\d+\\.\\d{3} ms\n"
            "    exchange 1: rx_status 256 is not 0\n"
            "FAIL: 2 of 3 steps passed, 1 failed, 0 not run; 3 exchanges, 1 failed\n"
            "  expected code, missed a limit: 1\n"
            "  call ms: [^\n]*\n"
            "  missed beats: 0; the open session closed with Done, code 0; duration [^\n]* s\n")))
        << terminal;
}

TEST_F(RunnerTest, InvalidSequenceIsRefusedBeforeAnyCall)
{
    EXPECT_EQ(run("[[step]]\ncall = \"init\"\n[[step]]\ncall = \"sned\"\n",
                  {"--jsonl", path("run.jsonl")}),
              UsageError);
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    EXPECT_NE(errorOutput.find("sequence.toml:4:8: unknown call \"sned\""), std::string::npos)
        << errorOutput;
    EXPECT_FALSE(std::filesystem::exists(path("run.jsonl"))) << "no output is created";
    EXPECT_TRUE(librariesAsked.empty()) << "a sequence is checked without a library";
}

// Two runs in one test: the list of requested paths is kept across them, so it shows the request
// without the option first and then the named path exactly as given.
TEST_F(RunnerTest, LibraryIsTheOneTheOptionNamesOrFoundByItsUsualName)
{
    scriptTheMeter();
    EXPECT_EQ(run(Meter), EveryStepPassed) << errorOutput;
    EXPECT_EQ(run(Meter, {"--library", "/opt/výrobce/libmorv2744.so.2"}), EveryStepPassed)
        << errorOutput;
    EXPECT_EQ(librariesAsked, (std::vector<std::string>{"", "/opt/výrobce/libmorv2744.so.2"}));
}

TEST_F(RunnerTest, RefusedLibraryIsAUsageErrorBeforeAnyCallAndAnyOutput)
{
    // The fixture's loader hands this back instead of a library, as a real loader would for a file
    // without the right entry points.
    libraryFailure = "the device library \"/x/libfoo.so\" has no entry point MORV2744_Send";
    EXPECT_EQ(run(Meter, {"--library", "/x/libfoo.so", "--jsonl", path("run.jsonl"), "--junit",
                          path("run.xml"), "--record", path("run.csv")}),
              UsageError);
    EXPECT_EQ(errorOutput, "morv2744-run: the device library \"/x/libfoo.so\" has no entry point "
                           "MORV2744_Send; nothing was run\n");
    // The library is asked for before the first line is printed and before any output is created,
    // so a refusal leaves the terminal empty and the folder without files.
    EXPECT_EQ(terminal, "");
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    for (const char *output : {"run.jsonl", "run.xml", "run.csv"})
        EXPECT_FALSE(std::filesystem::exists(path(output))) << output;
}

TEST_F(RunnerTest, OutputsThatCannotBeCreatedAreRefusedBeforeAnyCall)
{
    // One option at a time, since with all three the first refusal would cover the others. The
    // output is opened before init is called, so no device session is begun whose results could
    // not be written.
    for (const char *option : {"--jsonl", "--junit", "--record"}) {
        EXPECT_EQ(run("[[step]]\ncall = \"init\"\n", {option, path("missing/folder/out")}),
                  UsageError)
            << option;
        EXPECT_TRUE(ScriptedLibrary::calls().empty()) << option;
        EXPECT_NE(errorOutput.find("missing/folder/out"), std::string::npos) << errorOutput;
    }
}

// Names come from the command line in UTF-8 and may hold any character:
// "✓" is in no ANSI code page, so a narrow open on Windows could not reach
// these files.
TEST_F(RunnerTest, FilesNamedBeyondAnyCodePageAreReadAndWritten)
{
    scriptTheMeter();
    // The command line is taken as UTF-8 in plain char strings, while u8string returns char8_t;
    // the bytes are the same and only their type changes.
    const auto utf8 = [](const std::filesystem::path &name) {
        const std::u8string bytes = name.u8string();
        return std::string(bytes.begin(), bytes.end());
    };
    const std::filesystem::path sequence = folder / u8"měření ✓.toml";
    // The temporary stream is closed at the semicolon, so the runner finds the complete file.
    std::ofstream(sequence, std::ios::binary) << Meter;
    const std::filesystem::path jsonl = folder / u8"výsledky ✓.jsonl";
    const std::filesystem::path junit = folder / u8"výsledky ✓.xml";
    const std::filesystem::path record = folder / u8"záznam ✓.csv";
    std::ostringstream out, errors;
    // run would put the sequence under its fixed plain name, so the program is called with its own
    // list of arguments.
    EXPECT_EQ(runRunner({"morv2744-run", "--jsonl", utf8(jsonl), "--junit", utf8(junit),
                         "--record", utf8(record), utf8(sequence)},
                        {out, errors, false}, libraryLoader()),
              EveryStepPassed)
        << errors.str();
    for (const auto &written : {jsonl, junit, record})
        EXPECT_GT(std::filesystem::file_size(written), 0u) << utf8(written);
}

// The folder was emptied in SetUp and nothing is written to it here, so the file is sure to be
// missing. The message has to name the full path as it was given.
TEST_F(RunnerTest, SequenceFileThatCannotBeReadIsAUsageError)
{
    std::ostringstream out, errors;
    EXPECT_EQ(runRunner({"morv2744-run", path("absent.toml")}, {out, errors, false},
                        libraryLoader()),
              UsageError);
    EXPECT_NE(errors.str().find("cannot read \"" + path("absent.toml") + "\""), std::string::npos)
        << errors.str();
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
}

TEST_F(RunnerTest, CommandLine)
{
    struct Case
    {
        std::vector<std::string> arguments;
        int exitCode;
        const char *printed;
    };
    // Answers to --version and --help count as success and need no sequence. The other cases are
    // refused, each with a text that names the option or argument at fault.
    const Case cases[] = {
        {{"--version"}, EveryStepPassed, "morv2744-run 1.0"},
        {{"--help"}, EveryStepPassed, "--jsonl FILE"},
        {{"--help"}, EveryStepPassed, "--library PATH"},
        {{"--library", "", "x.toml"}, UsageError, "--library: an empty path names no file"},
        {{"--colour", "x.toml"}, UsageError, "--colour"},
        {{}, UsageError, "SEQUENCE is required"},
        {{"a.toml", "b.toml"}, UsageError, "b.toml"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> arguments{"morv2744-run"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::ostringstream out, errors;
        EXPECT_EQ(runRunner(arguments, {out, errors, false}, libraryLoader()), c.exitCode)
            << arguments.back();
        // The streams are joined before the search, so one table serves both the answers and the
        // refusals.
        EXPECT_NE((out.str() + errors.str()).find(c.printed), std::string::npos)
            << out.str() << errors.str();
    }
    // The fake's calls and the loader's requests add up over the loop, so one check afterwards
    // covers every case.
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    EXPECT_TRUE(librariesAsked.empty()) << "no library is loaded to answer or refuse options";
}

// Library texts and the sequence's names hold whatever characters they
// hold; JSON and XML carry them, escaped as each requires.
TEST_F(RunnerTest, AnyCharactersComeThroughJsonAndXml)
{
    scriptTheMeter();
    // No zero among the four cells, so the text runs to its full length. Two are control
    // characters and two are markup, which JSON and XML treat differently.
    ScriptedLibrary::script().reply = cells({0x01, '<', '&', 0x1F});
    ScriptedLibrary::script().texts[0] = ScriptedLibrary::textCells("\"<\x8A>\" \x01\\\t&");
    // Expecting "90" makes the send fail, and only a failure puts the reply's text into the JUnit
    // file.
    EXPECT_EQ(run("name = \"a \\\"b\\\" <c> \\u0002\"\n[[step]]\n" + std::string(MeterSend)
                      + "expect = { string = \"90\" }\n",
                  {"--jsonl", path("run.jsonl"), "--junit", path("run.xml")}),
              AStepFailed);
    const json exchange = jsonLines("run.jsonl").at(1);
    // Parsing undoes JSON's escapes, so the control character, backslash and tab must come back as
    // they were, and the library's byte 8A as "Š".
    EXPECT_EQ(exchange.at("code_text"), "\"<Š>\" \x01\\\t&");
    EXPECT_EQ(exchange.at("shown").at("string"), "\x01<&\x1F");
    const std::string junit = read("run.xml");
    EXPECT_NE(junit.find("<testsuite name=\"a &quot;b&quot; &lt;c&gt; \\u0002\""),
              std::string::npos)
        << junit;
    EXPECT_NE(
        junit.find("exchange 1: string &quot;\\u0001&lt;&amp;\\u001F&quot; is not &quot;90&quot;"),
        std::string::npos)
        << junit;
}

} // namespace
