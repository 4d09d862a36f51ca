/*
 * Checks the CSV file that the --summary option adds one row to for each run. The tests run short
 * sequences through the runner, parse the file back with readCsv and look cells up by the
 * heading's names, so most checks do not depend on column order. They cover appending to a new, a
 * finished and a cut-off file, the values of passed, failed and interrupted runs, and the starts
 * that are refused. A refused start has to make no library call and leave the summary absent or
 * unchanged.
 */
#include "CsvReader.h"
#include "RunnerFixture.h"

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

// The name holds a comma and quotes, so its cell survives only if the writer quotes it and doubles
// the inner quotes. The second step passes while rx_status is 0, which lets a test fail it through
// the script alone.
constexpr const char *TwoSteps = "name = \"two, \\\"quoted\\\"\"\n[[step]]\ncall = \"init\"\n"
                                 "[[step]]\nname = \"meter\"\ncall = \"send\"\n"
                                 "message = [1, 2, 3, 4, 5, 6, 7, 8]\ncount = 3\ninterval = 0\n"
                                 "expect = { rx_status = 0 }\n";

// The exact heading of a new file, its line end included. A column added, renamed or moved in the
// writer has to be changed here as well.
constexpr std::string_view Heading
    = "started,station,unit,operator,sequence,sequence_sha256,parameters,verdict,steps_passed,"
      "steps_failed,steps_not_run,exchanges,failed_exchanges,duration_s,first_failure,"
      "sequence_file\r\n";

class SummaryFile : public RunnerFixture
{
protected:
    // The summary's rows after its byte order mark, the heading first.
    CsvRows rows() const
    {
        const std::string text = read("shift.csv");
        EXPECT_EQ(text.substr(0, ByteOrderMark.size()), ByteOrderMark);
        // The mark is three bytes in UTF-8; left in place, it would become part of the first
        // column's name.
        const auto rows = readCsv(std::string_view(text).substr(3));
        EXPECT_TRUE(rows) << text;
        return rows.value_or(CsvRows{});
    }

    // Column NAME of ROW, by the heading's name for it.
    std::string field(const CsvRows &rows, std::size_t row, const std::string &name) const
    {
        const auto &heading = rows.at(0);
        const auto column = std::find(heading.begin(), heading.end(), name);
        // This check does not stop the test. With an unknown name the index below equals the
        // heading's size, and at() throws rather than reading past the row.
        EXPECT_NE(column, heading.end()) << name;
        return rows.at(row).at(std::size_t(column - heading.begin()));
    }
};

// A shift's runs add a row each to one file; the heading is written into
// the new file only, and every row has every column.
TEST_F(SummaryFile, EachRunAppendsOneRowAndOnlyANewFileGetsTheHeading)
{
    ASSERT_EQ(run(TwoSteps, {"--summary", path("shift.csv"), "--unit", "SN-1", "--operator",
                             "Jana, \"J\"", "--station", "line 3"}),
              EveryStepPassed)
        << errorOutput;
    // Clears the calls and the script but not the summary file, so the second run finds the first
    // one's row there.
    resetLibrary();
    // The step expects rx_status 0, so each of the second run's three sends fails.
    ScriptedLibrary::script().rxStatus = 256;
    ASSERT_EQ(run(TwoSteps, {"--summary", path("shift.csv"), "--unit", "SN-2"}), AStepFailed)
        << errorOutput;

    const std::string text = read("shift.csv");
    EXPECT_EQ(text.substr(3, Heading.size()), Heading);
    const CsvRows all = rows();
    // The heading and two rows; a heading written again by the second run would make four.
    ASSERT_EQ(all.size(), 3u) << text;
    for (const auto &row : all)
        EXPECT_EQ(row.size(), all[0].size());
    // Date and time to the millisecond with a numeric offset from UTC, so a plain Z would not
    // match.
    EXPECT_TRUE(std::regex_match(field(all, 1, "started"),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d)")));
    EXPECT_EQ(field(all, 1, "station"), "line 3");
    EXPECT_EQ(field(all, 1, "unit"), "SN-1");
    EXPECT_EQ(field(all, 1, "operator"), "Jana, \"J\"");
    EXPECT_EQ(field(all, 1, "sequence"), "two, \"quoted\"");
    // A SHA-256 digest is 32 bytes, written as 64 hexadecimal digits.
    EXPECT_EQ(field(all, 1, "sequence_sha256").size(), 64u);
    EXPECT_EQ(field(all, 1, "verdict"), "pass");
    EXPECT_EQ(field(all, 1, "steps_passed"), "2");
    EXPECT_EQ(field(all, 1, "steps_failed"), "0");
    // The init counts as one exchange beside the three sends.
    EXPECT_EQ(field(all, 1, "exchanges"), "4");
    EXPECT_EQ(field(all, 1, "failed_exchanges"), "0");
    EXPECT_TRUE(std::regex_match(field(all, 1, "duration_s"), std::regex(R"(\d+\.\d{3})")));
    EXPECT_EQ(field(all, 1, "first_failure"), "");

    EXPECT_EQ(field(all, 2, "unit"), "SN-2");
    // An option that was not given leaves an empty cell, so the columns after it keep their
    // places.
    EXPECT_EQ(field(all, 2, "operator"), "");
    EXPECT_EQ(field(all, 2, "verdict"), "fail");
    EXPECT_EQ(field(all, 2, "steps_passed"), "1");
    EXPECT_EQ(field(all, 2, "steps_failed"), "1");
    EXPECT_EQ(field(all, 2, "failed_exchanges"), "3");
    // Three exchanges failed, but the cell tells only of the first, with its step, call and name.
    EXPECT_EQ(field(all, 2, "first_failure"),
              "step 2 send \"meter\": exchange 1: rx_status 256 is not 0");
    // The unit, operator and station differ between the runs while the digest does not: it depends
    // on the sequence, not on the options.
    EXPECT_EQ(field(all, 2, "sequence_sha256"), field(all, 1, "sequence_sha256"));
}

TEST_F(SummaryFile, StatesTheParametersAndTheRunsThatDidNotFinish)
{
    // The version step gives the interrupted run something to leave out. One parameter is a number
    // and the other a string, as the summary writes them differently.
    const std::string sequence = std::string(TwoSteps) + "[[step]]\ncall = \"version\"\n"
                                 + "[parameters]\naddress = 2\nshown = \"$C8\"\n";
    ScriptedLibrary::script().duringSend = [] { StopRequest::request(); };
    ASSERT_EQ(run(sequence, {"--summary", path("shift.csv"), "--set", "address=3"}), Interrupted)
        << errorOutput;
    const CsvRows all = rows();
    ASSERT_EQ(all.size(), 2u);
    // The value given by --set replaces the file's 2, while the parameter left alone keeps its
    // own. Strings are quoted and numbers are not.
    EXPECT_EQ(field(all, 1, "parameters"), "address=3; shown=\"$C8\"");
    EXPECT_EQ(field(all, 1, "verdict"), "interrupted");
    EXPECT_EQ(field(all, 1, "steps_not_run"), "1");
    // The run was cut short without a failed check, so there is no failure to name.
    EXPECT_EQ(field(all, 1, "first_failure"), "");
}

// A row an earlier run left without its line end (a power cut) keeps its
// bytes, and this run's row starts on a line of its own.
TEST_F(SummaryFile, RowStartsOnItsOwnLineAfterAnUnfinishedOne)
{
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the run opens it. The last row is cut off inside its first cell and has no line end.
    std::ofstream(path("shift.csv"), std::ios::binary) << ByteOrderMark << Heading << "2026-12";
    ASSERT_EQ(run(TwoSteps, {"--summary", path("shift.csv")}), EveryStepPassed) << errorOutput;
    const CsvRows all = rows();
    ASSERT_EQ(all.size(), 3u);
    // The unfinished row is neither completed nor removed: it stays a row of one cell, so field()
    // can read only its first column.
    EXPECT_EQ(all[1], std::vector<std::string>{"2026-12"});
    EXPECT_EQ(field(all, 2, "verdict"), "pass");
}

// One refused start: a label for the failure messages, the options to run with, and a part of the
// error text that has to appear.
struct RefusedSummaryCase
{
    const char *what;
    std::vector<std::string> options;   // "FOLDER/" stands for the test's folder
    const char *said;
};

// The summary is opened before any call, as every output is; a start it
// refuses leaves no summary file behind.
TEST_F(SummaryFile, IsRefusedBeforeAnyCallWhereItCannotBe)
{
    // In the last case the summary itself could be made, and the start fails at a later output. It
    // shows that a summary file already created is taken away again.
    const RefusedSummaryCase cases[] = {
        {"standard output", {"--summary", "-"}, "--summary cannot go to standard output"},
        {"another output's file",
         {"--summary", "FOLDER/run.jsonl", "--jsonl", "FOLDER/run.jsonl"},
         "name one file"},
        {"the sequence", {"--summary", "FOLDER/sequence.toml"}, "is the sequence file"},
        {"a missing folder", {"--summary", "FOLDER/missing/shift.csv"}, "Cannot open the summary"},
        {"a folder", {"--summary", "FOLDER/"}, "Cannot open the summary"},
        {"after it, an output that cannot be made",
         {"--summary", "FOLDER/shift.csv", "--junit", "FOLDER/missing/run.xml"},
         "Cannot create"},
    };
    for (const RefusedSummaryCase &c : cases) {
        resetLibrary();
        std::vector<std::string> options;
        // The prefix is seven characters long. "FOLDER/" alone leaves an empty name, the folder
        // itself, and texts without the prefix, such as "-", are passed on as they are.
        for (const std::string &option : c.options)
            options.push_back(option.rfind("FOLDER/", 0) == 0 ? path(option.substr(7)) : option);
        EXPECT_EQ(run(TwoSteps, options), UsageError) << c.what;
        EXPECT_TRUE(ScriptedLibrary::calls().empty()) << c.what;
        EXPECT_NE(errorOutput.find(c.said), std::string::npos) << c.what << ": " << errorOutput;
        EXPECT_FALSE(std::filesystem::exists(path("shift.csv"))) << c.what;
        // Covers the case where both outputs name run.jsonl: neither may have created it.
        EXPECT_FALSE(std::filesystem::exists(path("run.jsonl"))) << c.what;
    }
}

// A shift's file whose heading names a column no release writes is refused
// before any call, naming the column, and is left as it was.
TEST_F(SummaryFile, HeadingWithAnUnknownColumnIsRefusedBeforeAnyCall)
{
    // The unknown column stands between two that the runner does write, so the heading has to be
    // checked beyond its first name.
    const std::string heading = std::string(ByteOrderMark) + "started,serial,verdict\r\n";
    std::ofstream(path("shift.csv"), std::ios::binary) << heading;
    EXPECT_EQ(run(TwoSteps, {"--summary", path("shift.csv")}), UsageError);
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    EXPECT_NE(errorOutput.find("Cannot use the summary \"" + path("shift.csv")
                               + "\": its heading names a column \"serial\" that the runner "
                                 "does not write"),
              std::string::npos)
        << errorOutput;
    // Compares the whole file, byte order mark included, so an added row or a rewritten heading
    // would show.
    EXPECT_EQ(read("shift.csv"), heading);
}

} // namespace
