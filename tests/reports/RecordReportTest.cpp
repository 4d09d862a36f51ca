// The window's record kept by the runner, told a made-up run: a row per
// library call naming its step, the closing Done's as "end", read back by
// the tests' strict CSV reader; and a record that cannot be written, told
// once while the run goes on.

#include "CsvReader.h"
#include "FileBytes.h"
#include "MadeUpRun.h"
#include "MemoryFile.h"
#include "RecordReport.h"
#include "RecordRow.h"
#include "ShownTime.h"
#include "TrafficRecord.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The contents are shared with the MemoryFile, which is handed over to the record, so the test can
// still read them once the record is gone.
struct Recorded
{
    std::shared_ptr<MemoryFileContents> file = std::make_shared<MemoryFileContents>();
    std::string messages;
};

// The default of -1 lets every write succeed; otherwise FAILFROMWRITE is the number, counted from
// 1, of the first write that fails.
Recorded recordOf(const MadeUpRun &run, int failFromWrite = -1)
{
    Recorded recorded;
    recorded.file->failFromWrite = failFromWrite;
    TrafficRecord::Opened opened = TrafficRecord::start(
        std::make_unique<MemoryFile>(recorded.file), "run.csv");
    // An ASSERT cannot be used in a function that returns a value, so the check is an EXPECT and
    // the return below keeps a null record from being dereferenced.
    EXPECT_NE(opened.record, nullptr) << opened.failure;
    if (!opened.record)
        return recorded;
    std::ostringstream messages;
    ReportErrors errors(messages);
    RecordReport report(*opened.record, errors);
    run.tell(report);
    recorded.messages = messages.str();
    return recorded;
}

TEST(RecordReportTest, RowPerCallNamesItsStepAndTheClosingDoneEndsIt)
{
    const MadeUpRun run = madeUpRun();
    const Recorded recorded = recordOf(run);
    EXPECT_EQ(recorded.messages, "");
    const std::string &text = recorded.file->bytes;
    ASSERT_TRUE(text.starts_with(ByteOrderMark)) << text;
    // The mark is cut off first, or it would be read as part of the first heading. The ASSERT
    // above makes sure it is there to cut.
    const std::optional<CsvRows> rows
        = readCsv(std::string_view(text).substr(ByteOrderMark.size()));
    ASSERT_TRUE(rows) << text;
    ASSERT_EQ(rows->size(), 1u + 18 + 1) << "the heading, every exchange, the closing Done";

    // Only the columns that tell the calls apart; the defaulted comparison lets the two vectors be
    // compared whole, order included.
    struct Row
    {
        std::string trigger, command, code, callMs;
        bool operator==(const Row &) const = default;
    };
    std::vector<Row> expected{{"step 1", "Version", "0", "0.250"},
                              {"step 2", "Init", "0", "1.000"}};
    // 19 + send gives 20.000 to 30.000 ms. These rows have code 0 although most of the sends fail:
    // they miss a limit, which is no error code. Step 5 waits without a call and so has no row.
    for (int send = 1; send <= 11; ++send)
        expected.push_back({"step 3", "Send", "0", std::to_string(19 + send) + ".000"});
    expected.push_back({"step 3", "Send", "0", "100.000"});
    expected.push_back({"step 4", "Version", "0", "0.500"});
    expected.push_back({"step 6", "Send", "0", "30.000"});
    expected.push_back({"step 6", "Send", "10", "31.000"});
    expected.push_back({"step 6", "Send", "0", "32.000"});
    expected.push_back({"end", "Done", "0", "1.500"});
    std::vector<Row> written;
    // Starts at 1 to pass over the heading. The size is checked before the row is indexed by
    // column.
    for (std::size_t r = 1; r < rows->size(); ++r) {
        const std::vector<std::string> &row = rows->at(r);
        ASSERT_EQ(row.size(), ColumnCount) << r;
        written.push_back({row[std::size_t(Column::Trigger)], row[std::size_t(Column::Command)],
                           row[std::size_t(Column::Code)], row[std::size_t(Column::CallTime)]});
    }
    EXPECT_EQ(written, expected);

    // The first exchange starts at offset 0, so its time shown must read back as the run's start
    // itself.
    EXPECT_EQ(momentShown(rows->at(1)[std::size_t(Column::Time)]), madeUpStart());
    EXPECT_EQ(momentShown(rows->back()[std::size_t(Column::Time)]),
              madeUpStart() + std::chrono::milliseconds(7'391'800));
    EXPECT_EQ(rows->back()[std::size_t(Column::Handle)], "10052");
}

TEST(RecordReportTest, WriteThatFailsIsToldOnceAndRecordingStops)
{
    // The heading is the first write; the fourth row's write fails.
    const Recorded recorded = recordOf(madeUpRun(), 5);
    // The count includes the failed write: the heading, three rows, then the fourth row's attempt.
    EXPECT_EQ(recorded.file->writes, 5) << "nothing written after the failure";
    EXPECT_NE(recorded.messages.find("No space left on device"), std::string::npos)
        << recorded.messages;
    // The only line end is the last character, so there is a single line. An empty text would pass
    // this too, as npos equals 0 - 1; the search above rules that out.
    EXPECT_EQ(recorded.messages.find('\n'), recorded.messages.size() - 1)
        << "told once:\n" << recorded.messages;
    const std::optional<CsvRows> rows
        = readCsv(std::string_view(recorded.file->bytes).substr(ByteOrderMark.size()));
    ASSERT_TRUE(rows) << recorded.file->bytes;
    // The heading and the rows of step 1, step 2 and step 3's first send.
    EXPECT_EQ(rows->size(), 1u + 3) << "the rows before the failure, whole";
}

} // namespace
