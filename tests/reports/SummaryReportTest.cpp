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

#include <map>
#include <sstream>
#include <string>

namespace {

// The summary's heading and its one row, by the heading's names.
std::map<std::string, std::string> summaryRowOf(const MadeUpRun &run)
{
    const std::filesystem::path path = freshTestFolder() / "shift.csv";
    {
        AppendFile::Opened opened = AppendFile::open(systemPath(path.string()), Sharing::Shared,
                                                     SummaryReport::fileHeading());
        EXPECT_NE(opened.file, nullptr) << opened.failure;
        if (!opened.file)
            return {};
        std::ostringstream messages;
        ReportErrors errors(messages);
        SummaryReport report(*opened.file, "the summary", errors);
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
                   }));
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
