// The runner's command line: what it refuses before any call, the library
// it loads and the files it names.

#include "RunnerScripts.h"

#include <filesystem>
#include <fstream>

namespace {

using RunnerCommandLine = RunnerFixture;

TEST_F(RunnerCommandLine, InvalidSequenceIsRefusedBeforeAnyCall)
{
    EXPECT_EQ(run("[[step]]\ncall = \"init\"\n[[step]]\ncall = \"sned\"\n",
                  {"--jsonl", path("run.jsonl")}),
              UsageError);
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    EXPECT_NE(errorOutput.find("sequence.toml:4:8: unknown call \"sned\""), std::string::npos)
        << errorOutput;
    EXPECT_FALSE(std::filesystem::exists(path("run.jsonl"))) << "no output is created";
    EXPECT_TRUE(librariesAsked.empty()) << "a sequence is checked without a library";
}

// The loader notes each path it is asked for and nothing clears the list between runs, so both
// requests are compared at once, in order. The second path must arrive unchanged, with its letter
// beyond ASCII.
TEST_F(RunnerCommandLine, LibraryIsTheOneTheOptionNamesOrFoundByItsUsualName)
{
    scriptTheMeter();
    EXPECT_EQ(run(Meter), EveryStepPassed) << errorOutput;
    EXPECT_EQ(run(Meter, {"--library", "/opt/výrobce/libmorv2744.so.2"}), EveryStepPassed)
        << errorOutput;
    EXPECT_EQ(librariesAsked, (std::vector<std::string>{"", "/opt/výrobce/libmorv2744.so.2"}));
}

TEST_F(RunnerCommandLine, RefusedLibraryIsAUsageErrorBeforeAnyCallAndAnyOutput)
{
    // Once this is set the fixture's loader returns it as a refusal instead of a library. The
    // runner adds its own name in front and "nothing was run" behind.
    libraryFailure = "the device library \"/x/libfoo.so\" has no entry point MORV2744_Send";
    EXPECT_EQ(run(Meter, {"--library", "/x/libfoo.so", "--jsonl", path("run.jsonl"), "--junit",
                          path("run.xml"), "--record", path("run.csv")}),
              UsageError);
    EXPECT_EQ(errorOutput, "morv2744-run: the device library \"/x/libfoo.so\" has no entry point "
                           "MORV2744_Send; nothing was run\n");
    // Not even the line that introduces the sequence may be printed before the library is
    // accepted.
    EXPECT_EQ(terminal, "");
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    for (const char *output : {"run.jsonl", "run.xml", "run.csv"})
        EXPECT_FALSE(std::filesystem::exists(path(output))) << output;
}

TEST_F(RunnerCommandLine, OutputsThatCannotBeCreatedAreRefusedBeforeAnyCall)
{
    // Each option is tried alone, so that one output's refusal cannot hide another that would go
    // unnoticed. The folder does not exist, and the runner is not to create it.
    for (const char *option : {"--jsonl", "--junit", "--record"}) {
        EXPECT_EQ(run("[[step]]\ncall = \"init\"\n", {option, path("missing/folder/out")}),
                  UsageError)
            << option;
        EXPECT_TRUE(ScriptedLibrary::calls().empty()) << option;
        EXPECT_NE(errorOutput.find("missing/folder/out"), std::string::npos) << errorOutput;
    }
}

// Names come from the command line in UTF-8 and may hold any character:
// "✓" is in no ANSI code page, so a narrow open on Windows could not reach
// these files.
TEST_F(RunnerCommandLine, FilesNamedBeyondAnyCodePageAreReadAndWritten)
{
    scriptTheMeter();
    // Since C++20 u8string gives char8_t characters, which do not convert to std::string; the
    // bytes are copied over one by one.
    const auto utf8 = [](const std::filesystem::path &name) {
        const std::u8string bytes = name.u8string();
        return std::string(bytes.begin(), bytes.end());
    };
    const std::filesystem::path sequence = folder / u8"měření ✓.toml";
    // The stream is a temporary that closes at the end of this statement, so the sequence is fully
    // on disk before the runner reads it.
    std::ofstream(sequence, std::ios::binary) << Meter;
    const std::filesystem::path jsonl = folder / u8"výsledky ✓.jsonl";
    const std::filesystem::path junit = folder / u8"výsledky ✓.xml";
    const std::filesystem::path record = folder / u8"záznam ✓.csv";
    std::ostringstream out, errors;
    // The program is called directly because run always writes and names sequence.toml itself. The
    // false says that the output is no terminal.
    EXPECT_EQ(runRunner({"morv2744-run", "--jsonl", utf8(jsonl), "--junit", utf8(junit),
                         "--record", utf8(record), utf8(sequence)},
                        {out, errors, false}, libraryLoader()),
              EveryStepPassed)
        << errors.str();
    // file_size throws for a file that does not exist, so a missing output fails the test as an
    // empty one does.
    for (const auto &written : {jsonl, junit, record})
        EXPECT_GT(std::filesystem::file_size(written), 0u) << utf8(written);
}

// SetUp empties the folder, so absent.toml cannot be left from an earlier run. The helper run
// would write a sequence file, hence the direct call.
TEST_F(RunnerCommandLine, SequenceFileThatCannotBeReadIsAUsageError)
{
    std::ostringstream out, errors;
    EXPECT_EQ(runRunner({"morv2744-run", path("absent.toml")}, {out, errors, false},
                        libraryLoader()),
              UsageError);
    EXPECT_NE(errors.str().find("cannot read \"" + path("absent.toml") + "\""), std::string::npos)
        << errors.str();
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
}

TEST_F(RunnerCommandLine, CommandLine)
{
    struct Case
    {
        std::vector<std::string> arguments;
        int exitCode;
        const char *printed;
    };
    // Where a text ends in a line break, the message must end there too. Unknown options and
    // surplus sequences are gathered into one message, with wording for one and for several. The
    // call limit is tried at 0 and 86400001, the nearest values outside its range of 1 to
    // 86400000.
    const Case cases[] = {
        {{"--version"}, EveryStepPassed, "morv2744-run 1.0"},
        {{"--help"}, EveryStepPassed, "--jsonl FILE"},
        {{"--help"}, EveryStepPassed, "--library PATH"},
        {{"--library", "", "x.toml"}, UsageError, "--library: an empty path names no file"},
        {{"--jsonl", "", "x.toml"}, UsageError, "--jsonl: an empty path names no file"},
        {{"--summary", "", "x.toml"}, UsageError, "--summary: an empty path names no file"},
        {{"--html", "", "--from", "run.jsonl"}, UsageError, "--html: an empty path names no file"},
        {{"--html", "x.html", "--from", ""}, UsageError, "--from: an empty path names no file"},
        {{"--colour", "x.toml"}, UsageError, "unknown option \"--colour\"\n"},
        {{"x.toml", "--jsnol", "--colour"}, UsageError,
         "unknown options \"--jsnol\", \"--colour\"\n"},
        {{"--jsonl", "a.jsonl", "--jsonl", "b.jsonl", "x.toml"}, UsageError,
         "--jsonl is given more than once; it takes one FILE\n"},
        {{"--jsonl"}, UsageError, "--jsonl needs its FILE\n"},
        {{"x.toml", "--unit"}, UsageError, "--unit needs its TEXT\n"},
        {{"--call-limit", "abc", "x.toml"}, UsageError,
         "--call-limit: \"abc\" is no whole number of milliseconds from 1 to 86400000\n"},
        {{"--call-limit", "0", "x.toml"}, UsageError, "from 1 to 86400000"},
        {{"--call-limit", "86400001", "x.toml"}, UsageError, "from 1 to 86400000"},
        {{"--set", "=3", "x.toml"}, UsageError, "--set: write it NAME=VALUE, not \"=3\""},
        {{"--set", "readings", "x.toml"}, UsageError,
         "--set: write it NAME=VALUE, not \"readings\""},
        {{}, UsageError, "SEQUENCE is required"},
        {{"a.toml", "b.toml"}, UsageError, "one SEQUENCE only; \"b.toml\" is one more\n"},
        {{"a.toml", "b.toml", "c.toml"}, UsageError,
         "one SEQUENCE only; \"b.toml\", \"c.toml\" are more\n"},
    };
    for (const Case &c : cases) {
        // The first argument is the program's name, as in argv; with no others, the case stands
        // for a bare call.
        std::vector<std::string> arguments{"morv2744-run"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::ostringstream out, errors;
        EXPECT_EQ(runRunner(arguments, {out, errors, false}, libraryLoader()), c.exitCode)
            << arguments.back();
        // Both streams are searched together, so a case does not say whether its text belongs on
        // standard output or standard error.
        EXPECT_NE((out.str() + errors.str()).find(c.printed), std::string::npos)
            << out.str() << errors.str();
    }
    // Checked once after the loop: calls and requests add up over all cases, so a single one in
    // any of them would show here.
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    EXPECT_TRUE(librariesAsked.empty()) << "no library is loaded to answer or refuse options";
}

} // namespace
