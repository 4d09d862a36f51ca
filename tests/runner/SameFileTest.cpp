// Two names of one file among the outputs and the sequence, however they
// are spelled, refused before anything is written.

#include "OutputFiles.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Runs the runner once for each table row with options that reach one file by two names, and
// expects a usage error with the row's text in it. A row's function makes the links it needs in
// the fixture's folder and returns the options. It therefore runs after old.jsonl and
// sequence.toml are written and before the folder is listed. The listings before and after the
// run, with the two files' contents, show whether the run left the folder alone. Windows has a row
// for letter case, other systems have rows for symbolic links.
struct SameFileCase
{
    const char *what;
    // Makes the files the case needs in FOLDER; the options naming them.
    std::function<std::vector<std::string>(const std::filesystem::path &folder)> options;
    // A part of the error output rather than the whole, so that the same words serve whichever
    // options and paths a row names.
    const char *said;
};

// GoogleTest finds this by argument type and prints the row's name in its messages; without it a
// failure would show the struct's raw bytes.
void PrintTo(const SameFileCase &c, std::ostream *out)
{
    *out << c.what;
}

// The parameter comes through WithParamInterface because RunnerFixture already brings the test
// base; TestWithParam would bring a second one.
class SameFile : public RunnerFixture, public ::testing::WithParamInterface<SameFileCase>
{
};

std::string in(const std::filesystem::path &folder, const char *name)
{
    return (folder / name).string();
}

// Whatever their spelling, two names of one file are refused before any
// call, and the files already there keep their bytes.
TEST_P(SameFile, IsRefusedBeforeAnythingIsWritten)
{
    const SameFileCase &c = GetParam();
    std::ofstream(path("old.jsonl"), std::ios::binary) << "old\n";
    std::ofstream(path("sequence.toml"), std::ios::binary) << TwoSteps;
    // The hard link row needs old.jsonl to exist by now, and a link made here must already be in
    // the listing taken next, or the last check would count it as a file the run made.
    std::vector<std::string> options = c.options(folder);
    const std::vector<std::string> before = filesIn(folder);
    ASSERT_EQ(run(TwoSteps, options), UsageError) << terminal << errorOutput;
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    EXPECT_NE(errorOutput.find(c.said), std::string::npos) << errorOutput;
    EXPECT_EQ(read("old.jsonl"), "old\n");
    EXPECT_EQ(read("sequence.toml"), TwoSteps);
    EXPECT_EQ(filesIn(folder), before) << "no file made, none removed";
}

const SameFileCase SameFileCases[] = {
    {"one name twice",
     [](const auto &folder) {
         return std::vector<std::string>{"--jsonl", in(folder, "old.jsonl"), "--junit",
                                         in(folder, "old.jsonl")};
     },
     "name one file"},
    {"a new file spelt two ways",
     [](const auto &folder) {
         // Joining paths does not drop the ".", so the two spellings differ as text, and new.xml
         // does not exist yet, so there is no file on disk to compare.
         return std::vector<std::string>{"--junit", in(folder, "new.xml"), "--record",
                                         (folder / "." / "new.xml").string()};
     },
     "name one file"},
    {"the sequence",
     [](const auto &folder) {
         return std::vector<std::string>{"--jsonl", (folder / "." / "sequence.toml").string()};
     },
     "is the sequence file"},
    {"a hard link",
     [](const auto &folder) {
         // Both names are plain entries for the same file, with nothing in either path that points
         // to the other.
         std::filesystem::create_hard_link(folder / "old.jsonl", folder / "hard.jsonl");
         return std::vector<std::string>{"--jsonl", in(folder, "old.jsonl"), "--record",
                                         in(folder, "hard.jsonl")};
     },
     "name one file"},
#ifdef _WIN32
    {"names differing in case",
     [](const auto &folder) {
         return std::vector<std::string>{"--jsonl", in(folder, "run.jsonl"), "--junit",
                                         in(folder, "RUN.JSONL")};
     },
     "name one file"},
#else
    {"a symbolic link",
     [](const auto &folder) {
         // A relative target is resolved from the link's own folder, so this names the old.jsonl
         // beside it whatever the working directory is.
         std::filesystem::create_symlink("old.jsonl", folder / "link.jsonl");
         return std::vector<std::string>{"--jsonl", in(folder, "link.jsonl"), "--junit",
                                         in(folder, "old.jsonl")};
     },
     "name one file"},
    {"a link to a file not made yet",
     [](const auto &folder) {
         // The target need not exist for the link to be made. Opening the link for writing would
         // create new.jsonl, the very file the other option names.
         std::filesystem::create_symlink("new.jsonl", folder / "dangling.jsonl");
         return std::vector<std::string>{"--jsonl", in(folder, "dangling.jsonl"), "--junit",
                                         in(folder, "new.jsonl")};
     },
     "name one file"},
    {"a link to the sequence",
     [](const auto &folder) {
         std::filesystem::create_symlink("sequence.toml", folder / "link.toml");
         return std::vector<std::string>{"--record", in(folder, "link.toml")};
     },
     "is the sequence file"},
#endif
};

INSTANTIATE_TEST_SUITE_P(EachSpelling, SameFile, ::testing::ValuesIn(SameFileCases));

} // namespace
