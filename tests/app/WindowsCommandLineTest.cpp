/*
 * Runs readWindowsCommandLine over a table of argument lists and compares the record path, the
 * problem and the answer it returns. An empty expectation is checked as well: that part of the
 * result must then be empty too. The rows share one test body, so a new case of this kind needs
 * only a new row.
 */
#include "WindowsCommandLine.h"

#include <gtest/gtest.h>

namespace {

struct WindowsCommandLineCase
{
    // Becomes part of the test's name, so it must be unique in the table and free of blanks and
    // punctuation.
    const char *name;
    std::vector<std::wstring> arguments;
    std::wstring recordPath;
    std::wstring problem;     // how the problem's text starts
    // A piece of the answer's text, or empty when no answer is expected.
    std::wstring answerHolds = {};
};

// GoogleTest finds this overload by argument-dependent lookup and shows the row's name instead of
// its raw bytes.
void PrintTo(const WindowsCommandLineCase &example, std::ostream *stream)
{
    *stream << example.name;
}

class ReadWindowsCommandLine : public ::testing::TestWithParam<WindowsCommandLineCase>
{
};

TEST_P(ReadWindowsCommandLine, FindsTheRecordOrTheProblem)
{
    const WindowsCommandLineCase &example = GetParam();
    const WindowsCommandLine request = readWindowsCommandLine(example.arguments);
    EXPECT_TRUE(request.recordPath == example.recordPath);
    EXPECT_TRUE(request.problem.starts_with(example.problem));
    // Every text starts with the empty one, so the check above cannot fail on a row that expects
    // no problem; this one can.
    EXPECT_EQ(request.problem.empty(), example.problem.empty());
    EXPECT_NE(request.answer.find(example.answerHolds), std::wstring::npos);
    // Likewise, an empty text is found in any answer, so this line is what catches an unexpected
    // one.
    EXPECT_EQ(request.answer.empty(), example.answerHolds.empty());
    if (!request.problem.empty()) {
        EXPECT_NE(request.problem.find(L"\n\nUsage: morv2744-test.exe [options]\n"),
                  std::wstring::npos)
            << "a refusal lists the options";
    }
}

// The rows also fix precedence: help wins over version even when it comes second, -h and --help
// count as the same option given twice, and an unknown option is refused even beside help. A
// repeated --record leaves the path empty instead of keeping a.csv.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ReadWindowsCommandLine,
    ::testing::Values(
        WindowsCommandLineCase{"None", {}, L"", L""},
        WindowsCommandLineCase{"Record", {L"--record", L"C:\\Záznamy\\měření 1.csv"},
                               L"C:\\Záznamy\\měření 1.csv", L""},
        WindowsCommandLineCase{"RecordWithEquals", {L"--record=D:\\a,b.csv"}, L"D:\\a,b.csv", L""},
        WindowsCommandLineCase{"RecordTwice", {L"--record", L"a.csv", L"--record=b.csv"},
                               L"", L"--record given more than once."},
        WindowsCommandLineCase{"RecordWithoutFile", {L"--record"}, L"",
                               L"--record needs the name of a file."},
        WindowsCommandLineCase{"RecordWithAnEmptyName", {L"--record="}, L"",
                               L"--record needs the name of a file."},
        WindowsCommandLineCase{"UnknownOption", {L"/?"}, L"", L"Unknown option or argument '/?'."},
        WindowsCommandLineCase{"OptionThatOnlyStartsLikeRecord", {L"--recorder"}, L"",
                               L"Unknown option or argument '--recorder'."},
        WindowsCommandLineCase{"Help", {L"--help"}, L"", L"", L"  --record <file>  Appends"},
        WindowsCommandLineCase{"ShortHelp", {L"-h"}, L"", L"", L"-v, --version"},
        WindowsCommandLineCase{"Version", {L"--version"}, L"", L"", L"morv2744-test 1.0\n"},
        WindowsCommandLineCase{"ShortVersion", {L"-v"}, L"", L"", L"morv2744-test 1.0\n"},
        WindowsCommandLineCase{"HelpBeforeVersion", {L"-v", L"-h"}, L"", L"", L"Usage:"},
        WindowsCommandLineCase{"HelpTwice", {L"-h", L"--help"}, L"",
                               L"--help given more than once."},
        WindowsCommandLineCase{"UnknownBesideHelp", {L"--help", L"--bogus"}, L"",
                               L"Unknown option or argument '--bogus'."}),
    [](const ::testing::TestParamInfo<WindowsCommandLineCase> &info) { return info.param.name; });

} // namespace
