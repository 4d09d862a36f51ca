/*
 * Checks where a run's rows wait on disk and how their files pass between runners. A file's state
 * lies in its name: a plain .json waits, a claimed- suffix marks it as held by a process, new- as
 * still being written, and unreadable as set aside. So the tests call the spool's functions and
 * then look at the names in the folder. Those that touch the disk take their path from newFolder
 * and remove its parent at the end.
 */
#include "RunRecord.h"
#include "Spool.h"
#include "SpoolJson.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// sha256sum of "DSN=line;PWD=***".
constexpr const char *MaskedLineHash
    = "da542cf9fa5e4f76fdce9d00757749218e22b1f3b316bfd179b28590d7396aaa";
// No process has this id: beyond the largest either system gives.
constexpr const char *GoneProcess = "999999999";

TEST(SpoolFolder, IsNamedByTheTargetWithoutItsPassword)
{
    const fs::path root = "spools";
    // Both passwords are masked to the same text before hashing, so a changed password still finds
    // the runs spooled under the old one.
    EXPECT_EQ(spoolFolder(root, resultsTarget("DSN=line;PWD=one")), root / MaskedLineHash);
    EXPECT_EQ(spoolFolder(root, resultsTarget("DSN=line;PWD=two")), root / MaskedLineHash);
    EXPECT_NE(spoolFolder(root, resultsTarget("DSN=line")), root / MaskedLineHash);
    EXPECT_NE(spoolFolder(root, resultsTarget("a.sqlite")),
              spoolFolder(root, resultsTarget("b.sqlite")));
}

#ifndef _WIN32
// A null pointer stands for an unset variable, an empty root for no place to spool.
struct RootCase
{
    const char *xdgStateHome;
    const char *home;
    fs::path root;
};

TEST(SpoolFolder, IsUnderTheUsersStateByDefault)
{
    const fs::path xdg = fs::path("/state") / "morv2744-test" / "spool";
    const fs::path home
        = fs::path("/home/station") / ".local" / "state" / "morv2744-test" / "spool";
    // An unset, empty or relative state folder falls back to the home: "relative/state" with
    // /home/station gives /home/station/.local/state/morv2744-test/spool. With neither usable the
    // root is an empty path.
    const RootCase cases[] = {{"/state", "/home/station", xdg},
                              {nullptr, "/home/station", home},
                              {"", "/home/station", home},
                              {"relative/state", "/home/station", home},
                              {"/state", nullptr, xdg},
                              {nullptr, nullptr, {}},
                              {"", "", {}}};
    for (const RootCase &each : cases)
        EXPECT_EQ(stateSpoolRoot(each.xdgStateHome, each.home), each.root)
            << (each.xdgStateHome ? each.xdgStateHome : "(unset)") << ", "
            << (each.home ? each.home : "(unset)");
}
#endif

// A folder of the test's own, not made yet, with a folder above it.
fs::path newFolder()
{
    const char *temporary = std::getenv("TEST_TMPDIR");
    const fs::path folder
        = fs::path(temporary ? temporary : testing::TempDir())
          / ("spool-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))
          / "target";
    // The path depends only on the test's name, so files of an earlier run that stopped at an
    // ASSERT would be found again. Afterwards the parent is gone too, and a test that places files
    // itself has to make the folders first.
    fs::remove_all(folder.parent_path());
    return folder;
}

RunRows rowsOf(const std::string &runId)
{
    RunRecord record;
    record.context.runId = runId;
    return runRows(record);
}

std::vector<fs::path> namesIn(const fs::path &folder)
{
    std::vector<fs::path> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // A directory is iterated in no set order, so the names are sorted to compare with a list.
    std::sort(names.begin(), names.end());
    return names;
}

void makeFile(const fs::path &path)
{
    std::ofstream(path) << "{}";
}

TEST(SpoolFolder, KeepsARunWholeAsOneFileByItsKey)
{
    const fs::path folder = newFolder();
    const RunRows rows = rowsOf("0b1c2d3e-4f50-4a6b-8c7d-8e9fa0b1c2d3");
    const Spooled spooled = spoolRun(folder, rows);
    ASSERT_EQ(spooled.failure, "");
    EXPECT_EQ(spooled.file, folder / "0b1c2d3e-4f50-4a6b-8c7d-8e9fa0b1c2d3.json");
    // No temporary is left beside it.
    EXPECT_EQ(namesIn(folder), std::vector<fs::path>{spooled.file.filename()});
    const std::optional<std::string> bytes = spoolFileBytes(spooled.file);
    ASSERT_TRUE(bytes);
    const ReadRunRows read = readRunRowsJson(*bytes);
    ASSERT_TRUE(read.rows) << read.problem;
    EXPECT_EQ(*read.rows, rows);
    fs::remove_all(folder.parent_path());
}

TEST(SpoolFolder, TellsWhyARunCannotBeKept)
{
    const fs::path folder = newFolder();
    fs::create_directories(folder.parent_path());
    makeFile(folder);   // a file where its folder would be
    // No directory can be made below a plain file, whatever the user's rights, so the spooling has
    // to fail here.
    const Spooled spooled = spoolRun(folder / "spool", rowsOf("0b1c2d3e"));
    EXPECT_TRUE(spooled.file.empty());
    EXPECT_NE(spooled.failure.find(pathText(folder)), std::string::npos) << spooled.failure;
    fs::remove_all(folder.parent_path());
}

TEST(SpoolFolder, AClaimedRunWaitsForNoOtherRunner)
{
    const fs::path folder = newFolder();
    const fs::path first = spoolRun(folder, rowsOf("a")).file;
    const fs::path second = spoolRun(folder, rowsOf("b")).file;
    EXPECT_EQ(waitingRuns(folder).size(), 2u);
    const std::optional<fs::path> claimed = claimRun(first);
    ASSERT_TRUE(claimed);
    EXPECT_FALSE(fs::exists(first));
    // The claim is held by this running process, so listing does not take it back as it does for a
    // runner that is gone.
    EXPECT_EQ(waitingRuns(folder), std::vector<fs::path>{second});
    EXPECT_FALSE(claimRun(first)) << "claimed twice";
    releaseRun(*claimed, first);
    EXPECT_EQ(waitingRuns(folder).size(), 2u);
    fs::remove_all(folder.parent_path());
}

// A runner that died holding a claim, or writing a file, left them behind.
TEST(SpoolFolder, TakesBackWhatARunnerGoneLeft)
{
    const fs::path folder = newFolder();
    fs::create_directories(folder);
    makeFile(folder / (std::string("a.json.claimed-") + GoneProcess));
    makeFile(folder / (std::string("b.json.new-") + GoneProcess));
    makeFile(folder / "c.json.unreadable");
    // Listing also cleans up, so it comes before the look at the names: the claimed a.json gets
    // its plain name back, the half-written b.json is deleted, and c.json, set aside, stays but is
    // not listed.
    EXPECT_EQ(waitingRuns(folder), std::vector<fs::path>{folder / "a.json"});
    EXPECT_EQ(namesIn(folder), (std::vector<fs::path>{"a.json", "c.json.unreadable"}));
    fs::remove_all(folder.parent_path());
}

TEST(SpoolFolder, SetsAsideWithoutReplacingAnother)
{
    const fs::path folder = newFolder();
    fs::create_directories(folder);
    std::vector<fs::path> asides;
    // Both rounds use the same name: the first leaves a.json.unreadable, the second finds that
    // taken and gets a.json.unreadable-2.
    for (int i = 0; i < 2; ++i) {
        makeFile(folder / "a.json");
        const std::optional<fs::path> claimed = claimRun(folder / "a.json");
        ASSERT_TRUE(claimed);
        const std::optional<fs::path> aside = setAside(*claimed, folder / "a.json");
        ASSERT_TRUE(aside);
        asides.push_back(aside->filename());
    }
    EXPECT_EQ(namesIn(folder), (std::vector<fs::path>{"a.json.unreadable", "a.json.unreadable-2"}));
    EXPECT_TRUE(waitingRuns(folder).empty());
    fs::remove_all(folder.parent_path());
}

} // namespace
