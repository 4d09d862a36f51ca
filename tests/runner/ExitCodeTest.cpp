// The exit code of a run that ended, by the one table of the codes'
// precedence, and the help that gives every code and that precedence.
#include "RunnerProgram.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct EndCase
{
    Verdict verdict;
    bool reportIncomplete;
    int exitCode;
};

// Every way a run can end: 3 wins over 4, 4 over 5, 5 over 1, 1 over 0.
const EndCase Ends[] = {
    {Verdict::Pass, false, 0},        {Verdict::Fail, false, 1},
    {Verdict::Interrupted, false, 3}, {Verdict::Error, false, 5},
    {Verdict::Pass, true, 4},         {Verdict::Fail, true, 4},
    {Verdict::Interrupted, true, 3},  {Verdict::Error, true, 4},
};

TEST(ExitCode, OfEachWayARunEndsIsTheFirstByPrecedence)
{
    for (const EndCase &end : Ends) {
        SCOPED_TRACE(std::string(verdictName(end.verdict))
                     + (end.reportIncomplete ? ", a report incomplete" : ""));
        EXPECT_EQ(runExitCode({end.verdict, end.reportIncomplete}), end.exitCode);
    }
}

TEST(ExitCode, HelpGivesEveryCodeAndWhichWins)
{
    std::ostringstream out, errors;
    const LibraryLoader noLibrary = [](const std::string &) {
        return LibraryLoad{std::nullopt, "no library is loaded for --help"};
    };
    ASSERT_EQ(runRunner({"morv2744-run", "--help"}, {out, errors, false}, noLibrary), 0);
    EXPECT_NE(out.str().find("Exit codes: 0 every step passed, 1 a step failed, 2 usage error or "
                             "invalid input (before any library call), 3 interrupted, 4 a report "
                             "is incomplete, 5 the device library failed; where more than one "
                             "holds, 3 wins over 4, which wins over 5, which wins over 1, which "
                             "wins over 0.\n"),
              std::string::npos)
        << out.str();
}

} // namespace
