// The runner's verdicts on the scripted fake: the calls each run makes, the
// verdict and counts every report states, and a failed step's effect on the rest.

#include "CsvReader.h"
#include "RecordRow.h"
#include "RunnerScripts.h"

#include <regex>

namespace {

using RunVerdict = RunnerFixture;

// One run with every output switched on, followed through the calls the fake received, the
// terminal, the log, the JUnit file and the record. The send step repeats three times, so six
// steps make eight exchanges: version, init, setconfig, getconfig, three sends and done. The
// positions used below follow from that order.
TEST_F(RunVerdict, PassingRunMakesEachCallOnceAndSaysPassEverywhere)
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
    // The iterator is dereferenced next, which is undefined at the end of the list, so a missing
    // call must stop the test here.
    ASSERT_NE(setConfig, calls.end());
    // The sequence gives the timeout as "$C8", hexadecimal for 200; the library has to receive the
    // number.
    EXPECT_EQ(setConfig->parameters, (ScriptedLibrary::LineParameters{9600, 200, 2}));
    const auto send = std::find_if(calls.begin(), calls.end(),
                                   [](const auto &c) { return c.entry == Entry::Send; });
    ASSERT_NE(send, calls.end());
    EXPECT_EQ(send->handle, 0x2744u);
    // The sequence's last cell is the text "-1", which goes out as the 32-bit value with all bits
    // set, 4294967295.
    EXPECT_EQ(send->tx, cells({2, 200, 0, 0, 0, 0, 0, 4294967295u}));

    EXPECT_NE(
        terminal.find("PASS: 6 of 6 steps passed, 0 failed, 0 not run; 8 exchanges, 0 failed"),
        std::string::npos)
        << terminal;
    EXPECT_TRUE(errorOutput.empty()) << errorOutput;

    const std::vector<json> lines = jsonLines("run.jsonl");
    ASSERT_EQ(typesOf(lines), (std::vector<std::string>{
                                  "run", "exchange", "step", "exchange", "step", "exchange", "step",
                                  "exchange", "step", "exchange", "exchange", "exchange", "step",
                                  "exchange", "step", "summary"}));
    const json &exchange = lines.at(9);
    EXPECT_EQ(exchange.at("step"), 5);
    EXPECT_EQ(exchange.at("step_name"), "meter answers");
    EXPECT_EQ(exchange.at("code"), 0);
    EXPECT_EQ(exchange.at("code_text"), "text 0");
    EXPECT_EQ(exchange.at("reply"), json({57, 48, 0, 2}));
    EXPECT_EQ(exchange.at("status"), 3);
    EXPECT_EQ(exchange.at("rx_status"), 0);
    // One reply read four ways. The cells 57, 48, 0, 2 are the bytes 39h, 30h, 00h, 02h, and from
    // last to first they make 02003039h. As characters 57 and 48 are "9" and "0", with the zero
    // ending the text. As a number 57 + 48 × 256 is 12345, and with two decimals 123.45.
    EXPECT_EQ(exchange.at("shown"), json({{"decimals", "57 48 0 2 "},
                                          {"dword", "02003039h"},
                                          {"real", "123.45"},
                                          {"string", "90"}}));
    EXPECT_TRUE(exchange.at("call_ms").is_number());
    EXPECT_TRUE(
        std::regex_match(exchange.at("time").get<std::string>(),
                         std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d)")));
    EXPECT_EQ(lines.at(12).at("verdict"), "pass");
    EXPECT_EQ(lines.at(12).at("exchanges"), 3);
    const json &summary = lines.back();
    EXPECT_EQ(summary.at("verdict"), "pass");
    EXPECT_EQ(summary.at("exchanges"), 8);
    EXPECT_EQ(summary.at("closing_done"), nullptr) << "the sequence closed its session itself";

    const std::string junit = read("run.xml");
    EXPECT_NE(junit.find("<testsuite name=\"Meter at address 2\" tests=\"6\" failures=\"0\" "
                         "errors=\"0\" skipped=\"0\""),
              std::string::npos)
        << junit;
    // The bracket matters: the word "failures" is in the file even when its count is 0.
    EXPECT_EQ(junit.find("<failure"), std::string::npos);

    const std::string record = read("run.csv");
    ASSERT_EQ(record.substr(0, ByteOrderMark.size()), ByteOrderMark);
    // The mark's three bytes are cut off first, or they would stick to the first header field.
    const auto rows = readCsv(std::string_view(record).substr(3));
    ASSERT_TRUE(rows) << record;
    // The header is row 0, so a call's row number is its place in the run: Version is row 1 and
    // the first send row 5.
    ASSERT_EQ(rows->size(), 1u + 8u);
    for (const auto &row : *rows)
        ASSERT_EQ(row.size(), ColumnCount);
    // Neither index is checked here, which is why the row count and every row's width are asserted
    // first.
    const auto column = [&](std::size_t r, Column c) { return (*rows)[r][std::size_t(c)]; };
    std::vector<std::string> commands;
    for (std::size_t r = 1; r < rows->size(); ++r)
        commands.push_back(column(r, Column::Command));
    EXPECT_EQ(commands, (std::vector<std::string>{"Version", "Init", "SetConfig", "GetConfig",
                                                  "Send", "Send", "Send", "Done"}))
        << "the window's command names";
    EXPECT_EQ(column(5, Column::Trigger), "step 5");
    EXPECT_EQ(column(5, Column::SentD4), "4294967295");
    EXPECT_EQ(column(5, Column::ShownReal), "123.45");
    EXPECT_TRUE(std::regex_match(column(5, Column::CallTime), std::regex(R"(\d+\.\d{3})")));
    EXPECT_EQ(column(1, Column::ShownVersion), "1.00");
    EXPECT_EQ(column(1, Column::Handle), "") << "Version takes no handle";
}


// The fake's handle is 0x2744, or 10052 in decimal. Each run replaces the terminal text, so the
// reason looked for at the end belongs to the second run.
TEST_F(RunVerdict, InitsHandleCanBeExpected)
{
    EXPECT_EQ(run("[[step]]\ncall = \"init\"\nexpect = { handle = 10052 }\n"), EveryStepPassed);
    EXPECT_EQ(run("[[step]]\ncall = \"init\"\nexpect = { handle = 1 }\n"), AStepFailed);
    EXPECT_NE(terminal.find("exchange 1: handle 10052 is not 1"), std::string::npos) << terminal;
}


// An exchange whose code was not the one expected is counted by its code;
// one whose code was as expected but that missed a limit is counted apart,
// never beside a code that says it succeeded.
TEST_F(RunVerdict, SummaryCountsUnexpectedCodesApartFromMissedLimits)
{
    scriptTheMeter();
    // Both sends return 7. The first has no expect and fails by its code; the second expects 7 but
    // also D1 58, while the meter's reply has 57, so it fails by its limit alone. With init that
    // makes three exchanges, two of them failed.
    ScriptedLibrary::script().codes[Entry::Send] = 7;
    const std::string sequence = std::string("[[step]]\ncall = \"init\"\n[[step]]\n") + MeterSend
                                 + "[[step]]\n" + MeterSend + "expect = { code = 7, d1 = 58 }\n";
    ASSERT_EQ(run(sequence, {"--jsonl", path("run.jsonl")}), AStepFailed) << errorOutput;
    EXPECT_NE(terminal.find("; 3 exchanges, 2 failed\n"
                            "  unexpected code 7 - text 7: 1\n"
                            "  expected code, missed a limit: 1\n"),
              std::string::npos)
        << terminal;
    const std::vector<json> lines = jsonLines("run.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().at("failed_exchanges"), 2);
    EXPECT_EQ(lines.back().at("failures_by_code"),
              json::parse(R"([{"code":7,"text":"text 7","count":1}])"));
    EXPECT_EQ(lines.back().at("failed_limits"), 1);
}

// Sends that block past their beat merge the beats; the summary adds up
// every step's.
TEST_F(RunVerdict, SummaryAddsTheMissedBeatsOfEveryStep)
{
    // Ten milliseconds of blocking against an interval of 1 makes each send step overrun its
    // beats, yet the steps still pass: missed beats are counted and do not fail a step.
    ScriptedLibrary::script().sendDuration = std::chrono::milliseconds(10);
    const std::string slowSends = std::string(MeterSend) + "count = 3\ninterval = 1\n";
    const std::string sequence = "[[step]]\n" + slowSends + "[[step]]\n" + slowSends
                                 + "[[step]]\ncall = \"version\"\n";
    ASSERT_EQ(run(sequence, {"--jsonl", path("run.jsonl")}), EveryStepPassed) << errorOutput;
    const std::vector<json> lines = jsonLines("run.jsonl");
    uint64_t missed = 0;
    std::size_t steps = 0;
    for (const json &line : lines) {
        // Only step lines are summed; the summary has a missed_beats of its own, which would
        // double the total.
        if (line.at("type") != "step")
            continue;
        ++steps;
        missed += line.at("missed_beats").get<uint64_t>();
        if (line.at("call") == "send") {
            EXPECT_GT(line.at("missed_beats"), 0) << line;
        }
    }
    // Without this count a log with no step lines would pass the loop unnoticed.
    ASSERT_EQ(steps, 3u);
    EXPECT_EQ(lines.back().at("missed_beats"), missed);
    EXPECT_NE(terminal.find("  missed beats: " + std::to_string(missed) + ";"), std::string::npos)
        << terminal;
}


// After a failed step the run goes on; at its end the session left open is
// closed by one Done, without asking its text, as "Konec" closes it.
TEST_F(RunVerdict, RunGoesOnAfterAFailedStepAndClosesTheSession)
{
    // The send expects receive status 0, so 256 fails it while init and version pass.
    ScriptedLibrary::script().rxStatus = 256;
    EXPECT_EQ(run(withStop(""), {"--record", path("run.csv")}), AStepFailed);
    EXPECT_EQ(callsWithoutTexts(),
              (std::vector{Entry::Init, Entry::Send, Entry::Version, Entry::Done}));
    // This list still holds the text queries, so Done in last place proves that no text was asked
    // after it.
    EXPECT_EQ(ScriptedLibrary::entries().back(), Entry::Done);
    EXPECT_NE(terminal.find("FAIL: 2 of 3 steps passed, 1 failed, 0 not run"), std::string::npos)
        << terminal;
    // The text that read returns is a temporary which lives until the end of this statement, long
    // enough for readCsv to go through the view.
    const auto rows = readCsv(std::string_view(read("run.csv")).substr(3));
    ASSERT_TRUE(rows);
    const auto &last = rows->back();
    EXPECT_EQ(last[std::size_t(Column::Command)], "Done");
    // The closing Done belongs to no step, so its trigger is "end" where a step's call has "step"
    // and its number.
    EXPECT_EQ(last[std::size_t(Column::Trigger)], "end");
    EXPECT_EQ(last[std::size_t(Column::Handle)], "10052");
    EXPECT_EQ(last[std::size_t(Column::ErrorText)], "") << "no text asked";
}

TEST_F(RunVerdict, StopOnFailureEndsTheRunThereAndClosesTheSession)
{
    // The same failing send, now with a stop rule: version is never called and counts as not run,
    // but the session that init opened is still closed by Done.
    ScriptedLibrary::script().rxStatus = 256;
    EXPECT_EQ(run(withStop("stop_on_failure = true"), {"--jsonl", path("run.jsonl"), "--junit",
                                                       path("run.xml")}),
              AStepFailed);
    EXPECT_EQ(callsWithoutTexts(), (std::vector{Entry::Init, Entry::Send, Entry::Done}));
    EXPECT_NE(terminal.find("FAIL: 1 of 3 steps passed, 1 failed, 1 not run"), std::string::npos)
        << terminal;
    // Copied and not bound to a reference, because the vector it comes from is gone after this
    // statement.
    const json summary = jsonLines("run.jsonl").back();
    EXPECT_EQ(summary.at("not_run"), 1);
    const std::string junit = read("run.xml");
    EXPECT_NE(junit.find("tests=\"3\" failures=\"1\" errors=\"0\" skipped=\"1\""),
              std::string::npos)
        << junit;
    EXPECT_NE(junit.find("<skipped message=\"not run: an earlier step stopped the run\"/>"),
              std::string::npos)
        << junit;
}


// Library texts and the sequence's names hold whatever characters they
// hold; JSON and XML carry them, escaped as each requires.
TEST_F(RunVerdict, AnyCharactersComeThroughJsonAndXml)
{
    scriptTheMeter();
    ScriptedLibrary::script().reply = cells({0x01, '<', '&', 0x1F});
    // The text for code 0 mixes quotes, markup, a backslash, a tab, a control character and the
    // byte 8A, which has to come out as "Š" in UTF-8.
    ScriptedLibrary::script().texts[0] = ScriptedLibrary::textCells("\"<\x8A>\" \x01\\\t&");
    // The expected string is wrong on purpose: the failure's reason then quotes the reply, which
    // takes its characters into the JUnit file too.
    EXPECT_EQ(run("name = \"a \\\"b\\\" <c> \\u0002\"\n[[step]]\n" + std::string(MeterSend)
                      + "expect = { string = \"90\" }\n",
                  {"--jsonl", path("run.jsonl"), "--junit", path("run.xml")}),
              AStepFailed);
    // There is no init, so the send is the first exchange and follows the run's line directly.
    const json exchange = jsonLines("run.jsonl").at(1);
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
