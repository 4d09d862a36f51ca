// An output named by a symbolic link is the file the link names: written
// there, appended to there, made there when it is not yet, and removed
// there when a refused start made it; the link itself stays as it was.

#include "RunnerFixture.h"

#ifndef _WIN32

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr const char *TwoSteps = "name = \"two\"\n[[step]]\ncall = \"init\"\n[[step]]\n"
                                 "call = \"send\"\nmessage = [1, 2, 3, 4, 5, 6, 7, 8]\ncount = 3\n"
                                 "interval = 0\n";

struct LinkedOutputCase
{
    const char *option;
    const char *old;          // what the linked file held before the run; null for none
    const char *newStart;     // how the file starts after the run
    bool keepsTheOld;         // appended to: the old bytes stay first
};

void PrintTo(const LinkedOutputCase &c, std::ostream *out)
{
    *out << c.option << (c.old ? " to a file" : " to a file not made yet");
}

class OutputLink : public RunnerFixture, public ::testing::WithParamInterface<LinkedOutputCase>
{
protected:
    // The files of the test's folder and of its folder "reports", by name,
    // links marked with "->" and their targets.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::recursive_directory_iterator(folder)) {
            std::string name = entry.path().lexically_relative(folder).string();
            if (entry.is_symlink())
                name += " -> " + fs::read_symlink(entry.path()).string();
            names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The link is followed to its file, which is written as a file named
// directly would be, and the link is left to lead to it.
TEST_P(OutputLink, IsFollowedToTheFileItNamesAndStays)
{
    const LinkedOutputCase &c = GetParam();
    fs::create_directories(folder / "reports");
    if (c.old)
        std::ofstream(folder / "reports" / "out", std::ios::binary) << c.old;
    fs::create_symlink("reports/out", folder / "link");
    ASSERT_EQ(run(TwoSteps, {c.option, path("link")}), EveryStepPassed) << errorOutput;

    EXPECT_TRUE(fs::is_symlink(folder / "link")) << "the link is not replaced";
    EXPECT_EQ(fs::read_symlink(folder / "link"), "reports/out");
    const std::string written = read("reports/out");
    const std::string old = c.old && c.keepsTheOld ? c.old : "";
    EXPECT_EQ(written.substr(0, old.size()), old) << written;
    EXPECT_EQ(written.substr(old.size(), std::string_view(c.newStart).size()), c.newStart)
        << written;
    EXPECT_EQ(entries(), (std::vector<std::string>{"link -> reports/out", "reports", "reports/out",
                                                   "sequence.toml"}))
        << "nothing left beside the file";
}

const LinkedOutputCase LinkedOutputs[] = {
    {"--junit", "<testsuites/>\n", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", false},
    {"--junit", nullptr, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", false},
    {"--html", "<p>old</p>\n", "<!DOCTYPE html>", false},
    {"--html", nullptr, "<!DOCTYPE html>", false},
    {"--jsonl", "{\"old\":1}\n", "{\"type\":\"run\"", false},
    {"--jsonl", nullptr, "{\"type\":\"run\"", false},
    {"--record", "earlier,row\r\n", "20", true},
    {"--record", nullptr, "\xEF\xBB\xBF" "time,command,", false},
    {"--summary", "\xEF\xBB\xBF" "started\r\n", "20", true},
    {"--summary", nullptr, "\xEF\xBB\xBF" "started,station,", false},
};

INSTANTIATE_TEST_SUITE_P(EachOutput, OutputLink, ::testing::ValuesIn(LinkedOutputs));

// A start refused after the outputs were opened (the summary, opened last,
// cannot be) removes the file a link to a file not made yet made, and never
// the link.
TEST_F(OutputLink, RefusedStartRemovesWhatALinkMadeAndKeepsTheLink)
{
    for (const char *option : {"--jsonl", "--junit", "--html", "--record"}) {
        resetLibrary();
        fs::create_symlink("made", folder / "link");
        EXPECT_EQ(run(TwoSteps, {option, path("link"), "--summary", path("missing/shift.csv")}),
                  UsageError)
            << option;
        EXPECT_NE(errorOutput.find("Cannot open the summary"), std::string::npos) << errorOutput;
        EXPECT_TRUE(ScriptedLibrary::calls().empty());
        EXPECT_TRUE(fs::is_symlink(folder / "link")) << option;
        EXPECT_FALSE(fs::exists(folder / "made")) << option << ": the file it names is not left";
        fs::remove(folder / "link");
    }
}

} // namespace

#endif
