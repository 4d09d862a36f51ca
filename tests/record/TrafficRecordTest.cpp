/*
 * Checks what TrafficRecord writes to a new, an existing and an unfinished file, and what it
 * leaves behind when a write fails. The fixture's tests open real files by path; most of the
 * others pass TrafficRecord::start a MemoryFile, whose MemoryFileContents the test shares, so it
 * can script a failure beforehand and read the bytes afterwards. Writes count from 1 and the
 * header of a new file is the first, so the first row is write 2. Results are parsed with readCsv
 * or compared byte for byte with DocumentedHeader and csvLine.
 */
#include "CsvReader.h"
#include "FileBytes.h"
#include "MemoryFile.h"
#include "TrafficRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

namespace fs = std::filesystem;

// The header as the README documents it to those who read the files.
const std::string DocumentedHeader =
    "time,command,trigger,handle,Baud,Timeout,Opakování,sent Adresa,sent Funkce,sent Perif.,"
    "sent Příkaz,sent D1,sent D2,sent D3,sent D4,code,code text,version,reply D1,reply D2,"
    "reply D3,reply D4,Status registr,Status příjmu,Status příjmu text,shown Verze knihovny,"
    "shown D1 D2 D3 D4,shown DWord,shown Real,shown String,input error field,input error text,"
    "call ms\r\n";

// Sets only the first two columns. The time need not be a real one: it is a label to find the row
// by, and the failure message quotes it.
RecordRow row(const std::string &time, const std::string &command)
{
    RecordRow row;
    row.set(Column::Time, time).set(Column::Command, command);
    return row;
}

// A folder of the test's own, removed afterwards.
class TrafficRecordFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path()
                 / ("morv2744-record-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
    }
    // The records are locals of the test body, so they are closed by now; on Windows an open file
    // can block the removal.
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(TrafficRecordFile, NewFileStartsWithTheByteOrderMarkAndTheHeader)
{
    const fs::path path = folder / "record.csv";
    TrafficRecord::Opened opened = TrafficRecord::open(path);
    ASSERT_NE(opened.record, nullptr) << opened.failure;
    // append returns a value only to report a failure, so no value means the row was written.
    EXPECT_FALSE(opened.record->append(row("T1", "Version")).has_value());
    // The record is still open here, so the row must have reached the file by the time append
    // returned, not when the record is closed.
    const std::string written = wholeFile(path);
    ASSERT_EQ(written.substr(0, 3), ByteOrderMark);
    EXPECT_EQ(written.substr(3, DocumentedHeader.size()), DocumentedHeader);
    // The three bytes of the mark are cut off so that they do not count as part of the first
    // field.
    const std::optional<CsvRows> rows = readCsv(written.substr(3));
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].size(), ColumnCount);
    EXPECT_EQ((*rows)[1][0], "T1");
    EXPECT_EQ((*rows)[1][1], "Version");
    EXPECT_EQ((*rows)[1].size(), ColumnCount);
}

TEST_F(TrafficRecordFile, ExistingFileIsAppendedToAndKeepsItsRows)
{
    const fs::path path = folder / "record.csv";
    // The stream is a temporary, closed at the end of the statement, so the row is on disk before
    // the record opens the file.
    std::ofstream(path, std::ios::binary) << "earlier,row\r\n";
    // Each record lives for one statement only, so the second open meets the file as a later run
    // of the program would.
    TrafficRecord::open(path).record->append(row("T1", "Init"));
    TrafficRecord::open(path).record->append(row("T2", "Done"));
    const std::optional<CsvRows> rows = readCsv(wholeFile(path));
    ASSERT_TRUE(rows.has_value());
    // The earlier row and the two new ones: a header added to a file that already has content
    // would make four.
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0], (std::vector<std::string>{"earlier", "row"}));
    EXPECT_EQ((*rows)[1][0], "T1");
    EXPECT_EQ((*rows)[2][0], "T2");
}

TEST_F(TrafficRecordFile, EmptyExistingFileGetsTheHeader)
{
    const fs::path path = folder / "empty.csv";
    // Opening the stream creates the file, and nothing is written to it.
    std::ofstream(path, std::ios::binary).flush();
    ASSERT_NE(TrafficRecord::open(path).record, nullptr);
    // No row was appended, so the mark and the header must be written by open itself.
    EXPECT_EQ(wholeFile(path), std::string(ByteOrderMark) + DocumentedHeader);
}

TEST_F(TrafficRecordFile, PathWithCzechLettersIsCreated)
{
    // The u8 literal makes the path from UTF-8 whatever the platform's narrow encoding is.
    const fs::path path = folder / fs::path(u8"záznam č. 1.csv");
    ASSERT_NE(TrafficRecord::open(path).record, nullptr);
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(TrafficRecordFile, FileThatCannotBeOpenedIsNamedWithTheReason)
{
    // Two ways to fail: the parent folder does not exist, and the path is itself a folder.
    for (const fs::path &path : {folder / "missing folder" / "record.csv", folder}) {
        const TrafficRecord::Opened opened = TrafficRecord::open(path);
        EXPECT_EQ(opened.record, nullptr);
        EXPECT_NE(opened.failure.find(path.string()), std::string::npos) << opened.failure;
        // A message of the path alone would pass the check above; more than 30 further characters
        // leave room for a reason.
        EXPECT_GT(opened.failure.size(), path.string().size() + 30) << "a reason follows";
    }
    // open must not create missing parent folders on the way.
    EXPECT_FALSE(fs::exists(folder / "missing folder"));
}

#ifndef _WIN32
// /dev/full can be opened, but writes to it fail for lack of space, so the failure comes from
// writing the header and not from opening.
TEST(TrafficRecord, FullDeviceCannotTakeTheHeader)
{
    const TrafficRecord::Opened opened = TrafficRecord::open("/dev/full");
    EXPECT_EQ(opened.record, nullptr);
    EXPECT_NE(opened.failure.find("No space left on device"), std::string::npos)
        << opened.failure;
}
#endif

TEST(TrafficRecord, FailedWriteStopsTheRecordAndSaysFromWhenRowsAreMissing)
{
    auto file = std::make_shared<MemoryFileContents>();
    file->failFromWrite = 3;   // the header, one row, then the disk is full
    // The MemoryFile is handed over to the record; the test keeps its own pointer to the contents
    // to look at them later.
    TrafficRecord::Opened opened =
        TrafficRecord::start(std::make_unique<MemoryFile>(file), "D:\\zkouška.csv");
    ASSERT_NE(opened.record, nullptr);
    TrafficRecord &record = *opened.record;
    EXPECT_FALSE(record.append(row("T1", "Send")).has_value());
    // This one message has to carry the path, the system's reason and the time of the first row
    // that is lost, since later appends say nothing.
    const std::optional<std::string> failure = record.append(row("T2", "Send"));
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("D:\\zkouška.csv"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("No space left on device"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("from T2 on"), std::string::npos) << *failure;
    EXPECT_FALSE(record.isRecording());
    // T3 is lost too, yet append returns nothing. No value therefore means success only while
    // isRecording() holds.
    EXPECT_FALSE(record.append(row("T3", "Send")).has_value()) << "reported only once";
    // The header, T1 and the failed T2 make three; a try at T3 would make four.
    EXPECT_EQ(file->writes, 3) << "nothing is tried after the failure";
    const std::optional<CsvRows> rows = readCsv(file->bytes.substr(3));
    ASSERT_TRUE(rows.has_value());
    // The header and T1. A leftover piece of T2 would add a row or make the text malformed.
    EXPECT_EQ(rows->size(), 2u);
}

// However much of the failing row reached the disk, none of it stays: the
// next row appended, by this program or another, starts a line of its own.
TEST(TrafficRecord, RowThatCannotBeWrittenWholeLeavesNoTrace)
{
    const std::string kept = row("T1", "Send").csvLine();
    const std::size_t failing = row("T2", "Send").csvLine().size();
    // From nothing written to all but the last byte, where the row looks complete but its line end
    // is cut in half.
    for (const std::size_t reached : {std::size_t{0}, std::size_t{1}, std::size_t{25}, failing - 1}) {
        SCOPED_TRACE(reached);
        auto file = std::make_shared<MemoryFileContents>();
        file->failFromWrite = 3;
        file->bytesOfAFailure = reached;
        TrafficRecord::Opened opened =
            TrafficRecord::start(std::make_unique<MemoryFile>(file), "record.csv");
        ASSERT_NE(opened.record, nullptr);
        EXPECT_FALSE(opened.record->append(row("T1", "Send")).has_value());
        const std::optional<std::string> failure = opened.record->append(row("T2", "Send"));
        ASSERT_TRUE(failure.has_value());
        // The message speaks of an incomplete row only when the cutting back fails too, as in the
        // next test.
        EXPECT_EQ(failure->find("incomplete"), std::string::npos) << *failure;
        EXPECT_EQ(file->bytes, std::string(ByteOrderMark) + DocumentedHeader + kept);
    }
}

TEST(TrafficRecord, RowThatCannotBeCutBackIsSaidToBeIncomplete)
{
    auto file = std::make_shared<MemoryFileContents>();
    // The header is write 1 and succeeds, so the very first row is the one that fails.
    file->failFromWrite = 2;
    file->bytesOfAFailure = 25;
    // The 25 bytes that reached the file cannot be removed now, so the user has to be told of
    // them.
    file->truncateFails = true;
    TrafficRecord::Opened opened =
        TrafficRecord::start(std::make_unique<MemoryFile>(file), "record.csv");
    ASSERT_NE(opened.record, nullptr);
    const std::optional<std::string> failure = opened.record->append(row("T1", "Send"));
    ASSERT_TRUE(failure.has_value());
    // The reason quoted here is that of the failed truncation, not that of the failed write.
    EXPECT_NE(failure->find("The last row may have been left incomplete: Read-only file system."),
              std::string::npos)
        << *failure;
}

// A line left unfinished by a power cut or another program keeps its own
// line, as it was; our rows start on the next one.
TEST(TrafficRecord, FragmentAtTheEndIsEndedBeforeTheFirstRow)
{
    const std::string fragment = std::string(ByteOrderMark) + DocumentedHeader + "2026-12-15T10:00:00.000+01:00,Se";
    auto file = std::make_shared<MemoryFileContents>();
    // The contents must be in place before start, which has to see that the file ends in the
    // middle of a line.
    file->bytes = fragment;
    TrafficRecord::Opened opened =
        TrafficRecord::start(std::make_unique<MemoryFile>(file), "record.csv");
    ASSERT_NE(opened.record, nullptr);
    EXPECT_FALSE(opened.record->append(row("T1", "Send")).has_value());
    EXPECT_FALSE(opened.record->append(row("T2", "Done")).has_value());
    // One line end is added before the first row and none before the second, and no second header
    // is written.
    EXPECT_EQ(file->bytes, fragment + "\r\n" + row("T1", "Send").csvLine()
                               + row("T2", "Done").csvLine());
}

TEST(TrafficRecord, FragmentStaysAsItWasWhenTheFirstRowFails)
{
    const std::string fragment = "time,comm";
    auto file = std::make_shared<MemoryFileContents>();
    file->bytes = fragment;
    // The file has content and gets no header, so write 1 belongs to the append. Had start already
    // tried to end the fragment, it would have met the failure itself.
    file->failFromWrite = 1;
    file->bytesOfAFailure = 5;
    TrafficRecord::Opened opened =
        TrafficRecord::start(std::make_unique<MemoryFile>(file), "record.csv");
    ASSERT_NE(opened.record, nullptr);
    EXPECT_TRUE(opened.record->append(row("T1", "Send")).has_value());
    // The file must return to its length before the append, so a line end put after the fragment
    // has to go along with the start of the row.
    EXPECT_EQ(file->bytes, fragment);
}

TEST_F(TrafficRecordFile, FragmentInARealFileKeepsItsLineAndTheRowsTheirs)
{
    const fs::path path = folder / "record.csv";
    const std::string fragment = std::string(ByteOrderMark) + DocumentedHeader + "2026-12-15T10:00:00.000+01:00,Se";
    std::ofstream(path, std::ios::binary) << fragment;
    {
        // The block closes this record before the file is opened again, so the second open finds a
        // finished line.
        TrafficRecord::Opened opened = TrafficRecord::open(path);
        ASSERT_NE(opened.record, nullptr) << opened.failure;
        EXPECT_FALSE(opened.record->append(row("T1", "Send")).has_value());
    }
    {
        TrafficRecord::Opened again = TrafficRecord::open(path);
        ASSERT_NE(again.record, nullptr) << again.failure;
        EXPECT_FALSE(again.record->append(row("T2", "Done")).has_value());
    }
    const std::optional<CsvRows> rows = readCsv(wholeFile(path).substr(ByteOrderMark.size()));
    ASSERT_TRUE(rows.has_value());
    // The header, the fragment, T1 and T2.
    ASSERT_EQ(rows->size(), 4u);
    // The fragment keeps its two fields and is not filled up to ColumnCount, so whoever reads such
    // a file must expect a short row.
    EXPECT_EQ((*rows)[1], (std::vector<std::string>{"2026-12-15T10:00:00.000+01:00", "Se"}));
    EXPECT_EQ((*rows)[2][0], "T1");
    EXPECT_EQ((*rows)[3][0], "T2");
    EXPECT_EQ((*rows)[3].size(), ColumnCount);
}

TEST(TrafficRecord, HeaderThatCannotBeWrittenRefusesTheRecord)
{
    auto file = std::make_shared<MemoryFileContents>();
    // The first write is the header, so start fails before there is a record to append to.
    file->failFromWrite = 1;
    const TrafficRecord::Opened opened =
        TrafficRecord::start(std::make_unique<MemoryFile>(file), "record.csv");
    EXPECT_EQ(opened.record, nullptr);
    EXPECT_NE(opened.failure.find("record.csv"), std::string::npos);
}

} // namespace
