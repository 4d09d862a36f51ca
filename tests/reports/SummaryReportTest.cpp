// The shift's summary, told a made-up run: one row for the run in a file of
// its own, read back by the tests' strict CSV reader.

#include "AppendFile.h"
#include "CsvReader.h"
#include "FileBytes.h"
#include "FileByName.h"
#include "MadeUpRun.h"
#include "ShownTime.h"
#include "SummaryReport.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The summary's heading and its one row, by the heading's names; the row
// after HEADING's when the file begins with one.
std::map<std::string, std::string> summaryRowOf(const MadeUpRun &run,
                                                const std::string &heading = {})
{
    const std::filesystem::path path = freshTestFolder() / "shift.csv";
    if (!heading.empty())
        std::ofstream(path, std::ios::binary) << ByteOrderMark << heading << "\r\n";
    {
        const SummaryReport::Columns columns = SummaryReport::columnsOf(path.string());
        EXPECT_EQ(columns.failure, "");
        AppendFile::Opened opened = AppendFile::open(systemPath(path.string()), Sharing::Shared,
                                                     SummaryReport::fileHeading());
        EXPECT_NE(opened.file, nullptr) << opened.failure;
        if (!opened.file)
            return {};
        std::ostringstream messages;
        ReportErrors errors(messages);
        SummaryReport report(*opened.file, columns.order, "the summary", errors);
        run.tell(report);
        EXPECT_FALSE(errors.any()) << messages.str();
    }
    const std::string text = wholeFile(path);
    EXPECT_TRUE(text.starts_with(ByteOrderMark)) << text;
    const std::optional<CsvRows> rows
        = readCsv(std::string_view(text).substr(ByteOrderMark.size()));
    EXPECT_TRUE(rows && rows->size() == 2) << text;
    if (!rows || rows->size() != 2 || rows->at(0).size() != rows->at(1).size())
        return {};
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < rows->at(0).size(); ++i)
        row[rows->at(0)[i]] = rows->at(1)[i];
    return row;
}

TEST(SummaryReportTest, RowSaysWhichRunItWasAndHowItWent)
{
    std::map<std::string, std::string> row = summaryRowOf(madeUpRun());
    EXPECT_EQ(momentShown(row["started"]), madeUpStart()) << row["started"];
    row.erase("started");
    EXPECT_EQ(row, (std::map<std::string, std::string>{
                       {"station", "bench-1"},
                       {"unit", "SN-7"},
                       {"operator", "Jana"},
                       {"sequence", "Meter check"},
                       {"sequence_sha256", std::string(64, 'a')},
                       {"parameters", "address=2; shown=\"90\""},
                       {"verdict", "fail"},
                       {"steps_passed", "4"},
                       {"steps_failed", "2"},
                       {"steps_not_run", "1"},
                       {"exchanges", "18"},
                       {"failed_exchanges", "12"},
                       {"duration_s", "7392.345"},
                       {"first_failure",
                        "step 3 send \"meter answers\": exchange 2: d1 31 is above its max 30"},
                       {"sequence_file", "meter.toml"},
                   }));
}

// A shift's file begun by an earlier release, without sequence_file, or
// with its columns put in another order, takes rows of its own columns.
TEST(SummaryReportTest, RowFollowsTheHeadingTheFileBeganWith)
{
    const std::map<std::string, std::string> earlier =
        summaryRowOf(madeUpRun(), "started,station,unit,operator,sequence,sequence_sha256,"
                                  "parameters,verdict,steps_passed,steps_failed,steps_not_run,"
                                  "exchanges,failed_exchanges,duration_s,first_failure");
    EXPECT_EQ(earlier.size(), 15u);
    EXPECT_FALSE(earlier.contains("sequence_file"));
    EXPECT_EQ(earlier.at("verdict"), "fail");
    const std::map<std::string, std::string> reordered =
        summaryRowOf(madeUpRun(), "verdict,unit");
    EXPECT_EQ(reordered, (std::map<std::string, std::string>{{"verdict", "fail"},
                                                             {"unit", "SN-7"}}));
}

// A column no release writes cannot be filled: the file is refused before
// the run, naming the column.
TEST(SummaryReportTest, HeadingWithAColumnTheRunnerDoesNotKnowIsRefused)
{
    const std::filesystem::path path = freshTestFolder() / "shift.csv";
    std::ofstream(path, std::ios::binary) << ByteOrderMark << "started,serial,verdict\n";
    EXPECT_EQ(SummaryReport::columnsOf(path.string()).failure,
              "its heading names a column \"serial\" that the runner does not write");
}

// The first failure is the first step's that failed, whatever fails later;
// a step without a name is named by its call.
TEST(SummaryReportTest, FirstFailureIsTheFirstFailedStepsFirstReason)
{
    MadeUpRun run = madeUpRun();
    EXPECT_EQ(summaryRowOf(run)["first_failure"],
              "step 3 send \"meter answers\": exchange 2: d1 31 is above its max 30");

    run.sequence.steps[5].name.clear();
    run.steps.erase(run.steps.begin() + 2);
    EXPECT_EQ(summaryRowOf(run)["first_failure"], "step 6 send: exchange 2: code 10 is not 0");

    run.steps.erase(run.steps.begin() + 4);
    run.summary.verdict = Verdict::Pass;
    EXPECT_EQ(summaryRowOf(run)["first_failure"], "");
}

} // namespace
