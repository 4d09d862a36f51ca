// Reports on a device that takes no byte (/dev/full): the run goes on, and
// its end says the report is incomplete.

#include "OutputFiles.h"

#include <string>
#include <vector>

#ifndef _WIN32
namespace {

using ScriptedLibrary::Entry;

struct FullCase
{
    const char *what;
    const char *sequence;
    std::vector<std::string> options;
    int exitCode;
    const char *said;   // once on standard error
};

void PrintTo(const FullCase &c, std::ostream *out)
{
    *out << c.what;
}

class FullDevice : public RunnerFixture, public ::testing::WithParamInterface<FullCase>
{
};

constexpr const char *Failing = "[[step]]\ncall = \"init\"\nexpect = { handle = 1 }\n";
constexpr const char *Interrupting = "[[step]]\ncall = \"init\"\n[[step]]\ncall = \"send\"\n"
                                     "message = [1, 2, 3, 4, 5, 6, 7, 8]\ncount = 3\n"
                                     "interval = 0\n";

// A report on /dev/full takes no byte: the run goes on to its end, closes
// its session, says so once, and exits 4 over a pass or a failure, but an
// interruption still says 3.
TEST_P(FullDevice, RunGoesOnAndEndsWithTheReportIncomplete)
{
    const FullCase &c = GetParam();
    if (c.sequence == Interrupting)
        ScriptedLibrary::script().duringSend = [] { StopRequest::request(); };
    EXPECT_EQ(run(c.sequence, c.options), c.exitCode) << errorOutput;
    EXPECT_EQ(occurrences(errorOutput, "morv2744-run: "), 1u) << errorOutput;
    EXPECT_NE(errorOutput.find(c.said), std::string::npos) << errorOutput;
    EXPECT_EQ(ScriptedLibrary::entries().back(), Entry::Done) << "the session is closed";
    EXPECT_NE(terminal.find(" of "), std::string::npos) << "the summary is written: " << terminal;
}

const FullCase FullCases[] = {
    {"JSON Lines, passing", TwoSteps, {"--jsonl", "/dev/full"}, AReportIsIncomplete,
     "writing the JSON Lines report \"/dev/full\" failed: No space left on device"},
    {"JUnit, passing", TwoSteps, {"--junit", "/dev/full"}, AReportIsIncomplete,
     "writing the JUnit report \"/dev/full\" failed: No space left on device"},
    {"JSON Lines, failing", Failing, {"--jsonl", "/dev/full"}, AReportIsIncomplete,
     "\"/dev/full\" failed: No space left on device"},
    {"JSON Lines beside a whole JUnit report", TwoSteps,
     {"--jsonl", "/dev/full", "--junit", ::testing::TempDir() + "/runner-full.xml"},
     AReportIsIncomplete, "\"/dev/full\" failed: No space left on device"},
    {"JSON Lines, interrupted", Interrupting, {"--jsonl", "/dev/full"}, Interrupted,
     "\"/dev/full\" failed: No space left on device"},
};

INSTANTIATE_TEST_SUITE_P(EachReport, FullDevice, ::testing::ValuesIn(FullCases));

} // namespace
#endif
