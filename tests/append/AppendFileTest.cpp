// Appending rows: the rules over a file in memory that fails as a disk
// does, and the same on real files of the system.

#include "AppendFile.h"
#include "FileBytes.h"
#include "MemoryFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#endif

namespace {

namespace fs = std::filesystem;

const std::string Heading = std::string(ByteOrderMark) + "a,b\r\n";

std::unique_ptr<AppendFile> appendFile(const std::shared_ptr<MemoryFileContents> &contents,
                                       Sharing sharing, std::string heading = Heading)
{
    return std::make_unique<AppendFile>(std::make_unique<MemoryFile>(contents), sharing,
                                        std::move(heading));
}

struct RowsCase
{
    const char *what;
    std::string before;   // the file as it was
    bool regular;
    Sharing sharing;
    std::vector<std::string> rows;
    std::string after;
};

void PrintTo(const RowsCase &c, std::ostream *out)
{
    *out << c.what;
}

class AppendedRows : public ::testing::TestWithParam<RowsCase>
{
};

// The file after start() and the rows, each row in one write of its own.
TEST_P(AppendedRows, FollowTheHeadingAndEndAnyFragment)
{
    const RowsCase &c = GetParam();
    auto contents = std::make_shared<MemoryFileContents>();
    contents->bytes = c.before;
    contents->regular = c.regular;
    const auto file = appendFile(contents, c.sharing);
    ASSERT_FALSE(file->start());
    const int writesAtStart = contents->writes;
    for (const std::string &row : c.rows)
        ASSERT_FALSE(file->append(row));
    EXPECT_EQ(contents->bytes, c.after);
    EXPECT_EQ(contents->writes - writesAtStart, int(c.rows.size())) << "one write per row";
    if (c.regular && c.sharing == Sharing::Shared) {
        EXPECT_EQ(contents->unlockedChanges, 0) << "a shared file is written only under its lock";
    }
    EXPECT_FALSE(contents->locked) << "the lock is let go after each row";
}

const RowsCase RowsCases[] = {
    {"a new shared file", "", true, Sharing::Shared, {"1,2\r\n", "3,4\r\n"},
     Heading + "1,2\r\n3,4\r\n"},
    {"a shared file with rows", "0,0\r\n", true, Sharing::Shared, {"1,2\r\n"}, "0,0\r\n1,2\r\n"},
    {"a shared file ending in the middle of a row", Heading + "0,", true, Sharing::Shared,
     {"1,2\r\n", "3,4\r\n"}, Heading + "0,\r\n1,2\r\n3,4\r\n"},
    {"a fragment before lines ended by LF", "{\"a\":", true, Sharing::Shared, {"{}\n"},
     "{\"a\":\n{}\n"},
    {"a shared file ending after a line ended by LF", "x\n", true, Sharing::Shared, {"1,2\r\n"},
     "x\n1,2\r\n"},
    {"a file written alone, emptied", "old\r\nrows,", true, Sharing::Alone, {"1,2\r\n", "3,4\r\n"},
     Heading + "1,2\r\n3,4\r\n"},
    {"a pipe: the heading first, as in a new file", "", false, Sharing::Shared, {"1,2\r\n"},
     Heading + "1,2\r\n"},
    {"a shared file without rows yet", "", true, Sharing::Shared, {}, Heading},
};

INSTANTIATE_TEST_SUITE_P(EachFile, AppendedRows, ::testing::ValuesIn(RowsCases));

// However much of a failing row reached the file, none of it stays: the
// next row appended, by this program or another, starts a line of its own.
TEST(AppendFile, FailedWriteIsCutBackWholeHoweverMuchOfItWasWritten)
{
    const std::string failing = "3,4\r\n";
    for (const Sharing sharing : {Sharing::Shared, Sharing::Alone}) {
        for (const std::size_t reached : {std::size_t{0}, std::size_t{1}, failing.size() - 1}) {
            SCOPED_TRACE(reached);
            auto contents = std::make_shared<MemoryFileContents>();
            const auto file = appendFile(contents, sharing);
            ASSERT_FALSE(file->start());
            ASSERT_FALSE(file->append("1,2\r\n"));
            contents->failFromWrite = contents->writes + 1;
            contents->bytesOfAFailure = reached;
            const std::optional<AppendFailure> failure = file->append(failing);
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->reason, "No space left on device");
            EXPECT_EQ(failure->cutFailure, "");
            EXPECT_EQ(contents->bytes, Heading + "1,2\r\n");
        }
    }
}

// The length a failed row is cut back to is the file's as it is when the
// row is written, with another program's rows in it, not as it was after
// this program's last row.
TEST(AppendFile, CutBackKeepsWhatAnotherProgramAppendedSince)
{
    auto contents = std::make_shared<MemoryFileContents>();
    const auto file = appendFile(contents, Sharing::Shared);
    ASSERT_FALSE(file->append("1,2\r\n"));
    contents->bytes += "other,row\r\n";
    contents->failFromWrite = contents->writes + 1;
    contents->bytesOfAFailure = 3;
    ASSERT_TRUE(file->append("3,4\r\n"));
    EXPECT_EQ(contents->bytes, Heading + "1,2\r\nother,row\r\n");
    EXPECT_EQ(contents->unlockedChanges, 0) << "the cut too is made under the lock";
}

// A shared file that someone emptied gets the heading again before the
// next row, as a new file does.
TEST(AppendFile, SharedFileEmptiedMeanwhileGetsTheHeadingAgain)
{
    auto contents = std::make_shared<MemoryFileContents>();
    const auto file = appendFile(contents, Sharing::Shared);
    ASSERT_FALSE(file->append("1,2\r\n"));
    contents->bytes.clear();
    ASSERT_FALSE(file->append("3,4\r\n"));
    EXPECT_EQ(contents->bytes, Heading + "3,4\r\n");
}

TEST(AppendFile, CutThatFailsIsSaid)
{
    auto contents = std::make_shared<MemoryFileContents>();
    contents->failFromWrite = 1;
    contents->bytesOfAFailure = 2;
    contents->truncateFails = true;
    const std::optional<AppendFailure> failure
        = appendFile(contents, Sharing::Shared)->append("1\n");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, "No space left on device");
    EXPECT_EQ(failure->cutFailure, "Read-only file system");
}

TEST(AppendFile, HeadingThatCannotBeWrittenLeavesTheFileAsItWas)
{
    auto contents = std::make_shared<MemoryFileContents>();
    contents->failFromWrite = 1;
    contents->bytesOfAFailure = 4;
    const std::optional<AppendFailure> failure = appendFile(contents, Sharing::Shared)->start();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, "No space left on device");
    EXPECT_EQ(contents->bytes, "");
}

struct DiscardCase
{
    const char *what;
    bool created;
    bool regular;
    bool anotherAppends;   // after this program opened the file
    bool removed;
};

// A refused start removes the file it made, and nothing else: not a file
// that was there, nor one another program has written into meanwhile.
TEST(AppendFile, DiscardRemovesOnlyAFileThisProgramMadeThatNobodyWroteInto)
{
    const DiscardCase cases[] = {
        {"made here, the heading alone in it", true, true, false, true},
        {"made here, another program's row in it", true, true, true, false},
        {"there before", false, true, false, false},
        {"a pipe", true, false, false, false},
    };
    for (const DiscardCase &c : cases) {
        auto contents = std::make_shared<MemoryFileContents>();
        contents->created = c.created;
        contents->regular = c.regular;
        const auto file = appendFile(contents, Sharing::Shared);
        ASSERT_FALSE(file->start()) << c.what;
        if (c.anotherAppends)
            contents->bytes += "other,row\r\n";
        file->discard();
        EXPECT_EQ(contents->removed, c.removed) << c.what;
        EXPECT_TRUE(contents->closed) << c.what;
        EXPECT_FALSE(contents->locked) << c.what;
    }
}

// Real files in a folder of the test's own, removed afterwards.
class AppendFileOnDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path()
                 / ("morv2744-append-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static AppendFile::Opened open(const fs::path &path, Sharing sharing = Sharing::Shared)
    {
        return AppendFile::open(path.native(), sharing, Heading);
    }

    fs::path folder;
};

TEST_F(AppendFileOnDisk, TwoOpeningsOfOneFileShareItsHeadingAndKeepTheirRowsWhole)
{
    const fs::path path = folder / "shared.csv";
    AppendFile::Opened first = open(path);
    AppendFile::Opened second = open(path);
    ASSERT_TRUE(first.file && second.file) << first.failure << second.failure;
    ASSERT_FALSE(first.file->append("1,1\r\n"));
    ASSERT_FALSE(second.file->append("2,1\r\n"));
    ASSERT_FALSE(first.file->append("1,2\r\n"));
    EXPECT_EQ(first.file->close(), "");
    EXPECT_EQ(second.file->close(), "");
    EXPECT_EQ(wholeFile(path), Heading + "1,1\r\n2,1\r\n1,2\r\n");
}

TEST_F(AppendFileOnDisk, FileThatCannotBeOpenedGivesTheSystemsReason)
{
    for (const fs::path &path : {folder / "missing" / "file.csv", folder}) {
        const AppendFile::Opened opened = open(path);
        EXPECT_EQ(opened.file, nullptr);
        EXPECT_FALSE(opened.failure.empty()) << path;
    }
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(AppendFileOnDisk, DiscardRemovesTheFileItMadeAndKeepsOneThatWasThere)
{
    const fs::path made = folder / "made.csv";
    const fs::path there = folder / "there.csv";
    std::ofstream(there, std::ios::binary) << "0,0\r\n";
    for (const fs::path &path : {made, there}) {
        AppendFile::Opened opened = open(path);
        ASSERT_TRUE(opened.file) << opened.failure;
        ASSERT_FALSE(opened.file->start());
        opened.file->discard();
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_EQ(wholeFile(there), "0,0\r\n");
}

#ifndef _WIN32
// A link names the file written: appended to through the link, made when
// the link names a file not made yet, and removed by a discard when made
// so; the link itself stays as it was.
TEST_F(AppendFileOnDisk, LinkLeadsToTheFileWrittenAndIsNeverItselfReplacedOrRemoved)
{
    fs::create_directories(folder / "elsewhere");
    std::ofstream(folder / "elsewhere" / "there.csv", std::ios::binary) << "0,0\r\n";
    fs::create_symlink("elsewhere/there.csv", folder / "to-there.csv");
    fs::create_symlink("to-there.csv", folder / "to-the-link.csv");
    fs::create_symlink("elsewhere/new.csv", folder / "dangling.csv");

    AppendFile::Opened linked = open(folder / "to-the-link.csv");
    ASSERT_TRUE(linked.file) << linked.failure;
    ASSERT_FALSE(linked.file->append("1,1\r\n"));
    AppendFile::Opened dangling = open(folder / "dangling.csv");
    ASSERT_TRUE(dangling.file) << dangling.failure;
    ASSERT_FALSE(dangling.file->start());
    EXPECT_EQ(wholeFile(folder / "elsewhere" / "new.csv"), Heading) << "the link's file is made";
    dangling.file->discard();

    EXPECT_EQ(wholeFile(folder / "elsewhere" / "there.csv"), "0,0\r\n1,1\r\n");
    EXPECT_FALSE(fs::exists(folder / "elsewhere" / "new.csv")) << "the file made is removed";
    for (const char *link : {"to-there.csv", "to-the-link.csv", "dangling.csv"})
        EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
    EXPECT_EQ(fs::read_symlink(folder / "dangling.csv"), "elsewhere/new.csv");
}

// A file another program removed while this one had it open, as a refused
// start removes the file it made, is made anew by the next row, heading
// first, rather than the row going to a file no name reaches.
TEST_F(AppendFileOnDisk, FileRemovedMeanwhileIsMadeAnewByTheNextRow)
{
    const fs::path path = folder / "shared.csv";
    AppendFile::Opened opened = open(path);
    ASSERT_TRUE(opened.file) << opened.failure;
    ASSERT_FALSE(opened.file->append("1,1\r\n"));
    fs::remove(path);
    ASSERT_FALSE(opened.file->append("1,2\r\n"));
    EXPECT_EQ(wholeFile(path), Heading + "1,2\r\n");
}

// The system itself takes a row in part when it reaches the limit on a
// file's size (ulimit -f, with SIGXFSZ ignored so that the write fails
// instead): the part is cut off again, in either way of sharing.
TEST_F(AppendFileOnDisk, RowTheSystemTakesInPartIsCutBack)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    for (const Sharing sharing : {Sharing::Shared, Sharing::Alone}) {
        const fs::path path = folder / "limited.csv";
        fs::remove(path);
        AppendFile::Opened opened = open(path, sharing);
        ASSERT_TRUE(opened.file) << opened.failure;
        ASSERT_FALSE(opened.file->start());
        ASSERT_FALSE(opened.file->append("1,1\r\n"));
        rlimit limited = before;
        limited.rlim_cur = Heading.size() + 5 + 3;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const std::optional<AppendFailure> failure = opened.file->append("1,2,3,4\r\n");
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->reason, std::strerror(EFBIG));
        EXPECT_EQ(failure->cutFailure, "");
        EXPECT_EQ(wholeFile(path), Heading + "1,1\r\n");
    }
    std::signal(SIGXFSZ, SIG_DFL);
}

TEST(AppendFile, DeviceThatTakesNothingRefusesTheHeading)
{
    AppendFile::Opened opened = AppendFile::open("/dev/full", Sharing::Shared, Heading);
    ASSERT_TRUE(opened.file) << opened.failure;
    EXPECT_FALSE(opened.file->isRegular());
    const std::optional<AppendFailure> failure = opened.file->start();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, "No space left on device");
}
#endif

} // namespace
