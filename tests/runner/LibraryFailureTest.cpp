// A device library that fails in the middle of a run (its process ends, or
// a call overruns its limit): the exchange in progress fails with what
// happened, no call is made after it, every report is completed and says
// "error", and the run exits with 5.

#include "CsvReader.h"
#include "FailingLibrary.h"
#include "OutputFiles.h"
#include "RecordRow.h"
#include "RunnerScripts.h"

#include <regex>

namespace {

// Init, SetConfig, five sends and a Version; the session is left open for
// the run to close.
constexpr const char *LeftOpen = R"(name = "left open"

[[step]]
call = "init"

[[step]]
call = "setconfig"
baud = 9600
timeout = 200
repetitions = 2

[[step]]
name = "meter answers"
call = "send"
message = [2, 200, 0, 0, 0, 0, 0, 0]
count = 5
interval = 0

[[step]]
call = "version"
)";

// The number of [[step]] tables in LeftOpen. The two must change together, along with the "of 4
// steps" expected on the terminal and the counts in Cases.
constexpr std::size_t Steps = 4;

// The calls of the sequence up to each place, the texts asked after each.
const std::vector<Entry> InitAndText{Entry::Init, Entry::Error};
const std::vector<Entry> SetConfigAndText{Entry::SetConfig, Entry::Error};
// A send is followed by two text calls, the first of them for its code; Init and SetConfig are
// followed by one each.
const std::vector<Entry> SendAndTexts{Entry::Send, Entry::Error, Entry::Error};

// Puts the parts end to end in the order given, which is the order the calls are expected in.
std::vector<Entry> joined(std::initializer_list<std::vector<Entry>> parts)
{
    std::vector<Entry> entries;
    for (const auto &part : parts)
        entries.insert(entries.end(), part.begin(), part.end());
    return entries;
}

// One place where the library fails and what the reports must then say. With a failing step,
// passed + 1 + notRun is 4, since the step in error counts as neither; with the closing Done, all
// 4 have passed.
struct FailureCase
{
    const char *name;
    // Not always the entry point of the command below: a failing text call belongs to the exchange
    // of the send it follows.
    Entry failing;
    int at;                           // the failing entry point's call, from 1
    std::vector<Entry> calls;         // every call made, the failing one last
    std::size_t step;                 // the step the failure ended; 0: the closing Done
    const char *command;              // the failing exchange's command in the record
    // Counts the failing exchange too: 3 when the third send fails, 0 for the closing Done, which
    // belongs to no step.
    uint64_t exchangesOfTheStep;
    std::size_t passed;
    std::size_t notRun;
};

void PrintTo(const FailureCase &failure, std::ostream *out)
{
    *out << failure.name;
}

// The lists above must be defined before this table, because objects at namespace scope in one
// file are initialized in the order of their definitions and joined reads them here.
const FailureCase Cases[] = {
    {"Init", Entry::Init, 1, {Entry::Init}, 1, "Init", 1, 0, 3},
    {"SetConfig", Entry::SetConfig, 1, joined({InitAndText, {Entry::SetConfig}}), 2,
     "SetConfig", 1, 1, 2},
    {"ThirdOfFiveSends", Entry::Send, 3,
     joined({InitAndText, SetConfigAndText, SendAndTexts, SendAndTexts, {Entry::Send}}), 3,
     "Send", 3, 2, 1},
    // The texts: Init's, SetConfig's, the first send's two, the second's code.
    {"TextAfterTheSecondSend", Entry::Error, 5,
     joined({InitAndText, SetConfigAndText, SendAndTexts, {Entry::Send, Entry::Error}}), 3,
     "Send", 2, 2, 1},
    {"ClosingDone", Entry::Done, 1,
     joined({InitAndText, SetConfigAndText, SendAndTexts, SendAndTexts, SendAndTexts,
             SendAndTexts, SendAndTexts, {Entry::Version, Entry::Error, Entry::Done}}),
     0, "Done", 0, 4, 0},
};

// Each case runs the same sequence once with a library that fails at its place, and then reads
// every output of that run: the calls, standard error, the terminal and four report files.
class LibraryFailureRun : public RunnerFixture, public ::testing::WithParamInterface<FailureCase>
{
protected:
    void SetUp() override
    {
        RunnerFixture::SetUp();
        // Kept under its own type as well as in library, so that the test can ask it for
        // callsAfterTheFailure.
        failing = std::make_shared<FailingLibrary>(GetParam().failing, GetParam().at, failure());
        library = failing;
    }

    static std::string failure()
    {
        // Names the entry point that failed, not the exchange's command: when a text call fails
        // after a send it says "during Error", while the record's row still says Send.
        return std::string("the device library crashed (SIGSEGV) during ")
               + (GetParam().failing == Entry::Error ? "Error" : GetParam().command);
    }

    // The rows of a CSV file after its byte order mark, the heading first.
    CsvRows csvRows(const std::string &name) const
    {
        const std::string text = read(name);
        EXPECT_EQ(text.substr(0, ByteOrderMark.size()), ByteOrderMark);
        // The view points into text, which has to be a named variable to outlive the parsing. A
        // file that cannot be parsed gives no rows, so the callers' size checks fail.
        return readCsv(std::string_view(text).substr(ByteOrderMark.size())).value_or(CsvRows{});
    }

    std::shared_ptr<FailingLibrary> failing;
};

TEST_P(LibraryFailureRun, EndsTheRunWithExit5AndEveryReportSaysError)
{
    const FailureCase &place = GetParam();
    // The JUnit target exists before the run starts, so the checks of run.xml below also show that
    // its old content gives way to the new report.
    std::ofstream(path("run.xml"), std::ios::binary) << "the previous run's report";
    ASSERT_EQ(run(LeftOpen, {"--jsonl", path("run.jsonl"), "--junit", path("run.xml"),
                             "--record", path("run.csv"), "--summary", path("shift.csv")}),
              TheLibraryFailed)
        << errorOutput;

    EXPECT_EQ(ScriptedLibrary::entries(), place.calls) << "no call after the failure";
    EXPECT_EQ(failing->callsAfterTheFailure(), 0);
    // The whole of standard error is compared, so the message must come once and with nothing
    // beside it.
    EXPECT_EQ(errorOutput, "morv2744-run: " + failure() + "; no more calls were made\n");

    EXPECT_EQ(occurrences(terminal, failure()), 1u) << terminal;
    // The step in error is in none of the three numbers. For the third of five sends the line
    // reads 2 passed, 0 failed, 1 not run, which makes 3 of the 4.
    EXPECT_NE(terminal.find("ERROR: " + std::to_string(place.passed) + " of 4 steps passed, 0 "
                            "failed, " + std::to_string(place.notRun) + " not run"),
              std::string::npos)
        << terminal;

    const std::vector<json> lines = jsonLines("run.jsonl");
    ASSERT_GE(lines.size(), 2u);
    const json &summary = lines.back();
    EXPECT_EQ(summary.at("type"), "summary");
    EXPECT_EQ(summary.at("verdict"), "error");
    EXPECT_EQ(summary.at("library_failure"), failure());
    EXPECT_EQ(summary.at("passed"), place.passed);
    EXPECT_EQ(summary.at("failed"), 0);
    EXPECT_EQ(summary.at("not_run"), place.notRun);
    std::size_t stepLines = 0;
    for (const json &line : lines)
        stepLines += line.at("type") == "step";
    // The step that ended in error has its line: a failing Init gives 4 - 3 = 1, a failing closing
    // Done 4 - 0 = 4.
    EXPECT_EQ(stepLines, Steps - place.notRun) << "a step not run has no line";
    if (place.step == 0) {
        EXPECT_EQ(summary.at("closing_done").at("code"), nullptr);
    } else {
        // Holds also where the session is still open, as after a failed send.
        EXPECT_EQ(summary.at("closing_done"), nullptr) << "no Done after the failure";
        // Counted from the end, because the number of exchange lines differs from case to case:
        // the failing exchange, its step and the summary are the last three.
        const json &exchange = lines.at(lines.size() - 3);
        const json &step = lines.at(lines.size() - 2);
        EXPECT_EQ(exchange.at("type"), "exchange");
        EXPECT_EQ(exchange.at("step"), place.step);
        EXPECT_EQ(exchange.at("exchange"), place.exchangesOfTheStep);
        // Also expected when only the text call failed: that send returned, yet its exchange
        // counts as unfinished and gives none of its results.
        EXPECT_EQ(exchange.at("code"), nullptr) << "no code, not 0";
        EXPECT_EQ(exchange.at("code_text"), nullptr);
        EXPECT_EQ(exchange.at("library_failure"), failure());
        EXPECT_EQ(exchange.at("verdict"), "error");
        EXPECT_EQ(exchange.at("reasons"), json::array({failure()}));
        if (exchange.at("call") == "send") {
            for (const char *value : {"reply", "status", "rx_status", "rx_status_text", "shown"})
                EXPECT_EQ(exchange.at(value), nullptr) << value;
            // What was passed to the library is known without its answer, so it is given although
            // the reply is null.
            EXPECT_EQ(exchange.at("sent"), json({2, 200, 0, 0, 0, 0, 0, 0}));
        }
        EXPECT_EQ(step.at("type"), "step");
        EXPECT_EQ(step.at("step"), place.step);
        EXPECT_EQ(step.at("verdict"), "error");
        EXPECT_EQ(step.at("exchanges"), place.exchangesOfTheStep);
        // The sends before it met no limit to miss, and the failure comes as the step's last
        // reason, with the number of the exchange it ended.
        EXPECT_EQ(step.at("reasons").back(),
                  "exchange " + std::to_string(place.exchangesOfTheStep) + ": " + failure());
    }

    const CsvRows shift = csvRows("shift.csv");
    ASSERT_EQ(shift.size(), 2u);
    // Looks a value up by its heading, so the order of the columns does not matter. A heading that
    // is not found gives a text that no expectation matches, instead of an index past the row's
    // end.
    const auto column = [&](const std::string &name) {
        const auto at = std::find(shift[0].begin(), shift[0].end(), name);
        return at == shift[0].end() ? std::string("no column") : shift[1][at - shift[0].begin()];
    };
    EXPECT_EQ(column("verdict"), "error");
    EXPECT_EQ(column("steps_not_run"), std::to_string(place.notRun));
    // Only step 3 has a name in the sequence, so only its text carries one in quotes. The third
    // send gives: step 3 send "meter answers": exchange 3.
    const std::string failedStep = place.step == 3 ? "step 3 send \"meter answers\": exchange "
                                                         + std::to_string(place.exchangesOfTheStep)
                                                   : place.step == 2 ? "step 2 setconfig: exchange 1"
                                                   : place.step == 1 ? "step 1 init: exchange 1"
                                                                     : "the closing Done";
    EXPECT_EQ(column("first_failure"), failedStep + ": " + failure());

    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"run.csv", "run.jsonl", "run.xml",
                                                          "sequence.toml", "shift.csv"}))
        << "every report ended as in any run, none left beside its target";
    const std::string junit = read("run.xml");
    // A failing closing Done is a test case of its own beside the four steps, so there tests is 4
    // + 1 = 5; otherwise it is 4. Steps not run are counted as skipped, and the failure as an
    // error, not a failure.
    EXPECT_NE(junit.find("<testsuite name=\"left open\" tests=\""
                         + std::to_string(Steps + (place.step == 0)) + "\" failures=\"0\" "
                         "errors=\"1\" skipped=\"" + std::to_string(place.notRun) + "\""),
              std::string::npos)
        << junit;
    const std::string testCase = place.step == 0 ? "end: closing Done"
                                 : place.step == 3 ? "3 send: meter answers"
                                 : place.step == 2 ? "2 setconfig"
                                                   : "1 init";
    // The failure's parentheses would be a group in the pattern, so each gets a backslash before
    // it, $& standing for the matched character: (SIGSEGV) becomes \(SIGSEGV\).
    const std::regex erred("<testcase name=\"" + testCase + "\"[^>]*>\\s*<error message=\""
                           + std::regex_replace(failure(), std::regex(R"([()])"), R"(\$&)")
                           + "\" type=\"library failure\"");
    EXPECT_TRUE(std::regex_search(junit, erred)) << junit;
    EXPECT_EQ(occurrences(junit, "<error "), 1u);
    EXPECT_EQ(occurrences(junit, "<skipped message=\"not run: the device library failed\"/>"),
              place.notRun);
    EXPECT_NE(junit.find("<property name=\"verdict\" value=\"error\"/>"), std::string::npos);

    const CsvRows record = csvRows("run.csv");
    // The heading and a row for each call except those for texts, which belong to the row of their
    // exchange. For the third of five sends that is 1 + Init + SetConfig + 3 sends = 6.
    ASSERT_EQ(record.size(), 1 + std::count_if(place.calls.begin(), place.calls.end(),
                                               [](Entry e) { return e != Entry::Error; }))
        << "a row for each call, the unfinished one included";
    const auto &last = record.back();
    EXPECT_EQ(last[std::size_t(Column::Command)], place.command);
    EXPECT_EQ(last[std::size_t(Column::Trigger)],
              place.step == 0 ? "end" : "step " + std::to_string(place.step));
    EXPECT_EQ(last[std::size_t(Column::Code)], "") << "no code";
    // The failure stands where the text of the code would be, and the code's own cell stays empty,
    // so that no row reads as a call that returned 0.
    EXPECT_EQ(last[std::size_t(Column::ErrorText)], failure());
}

// The names become parts of the test names, so each must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Places, LibraryFailureRun, ::testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
