#include "WindowsCommandLine.h"

#include <gtest/gtest.h>

namespace {

struct WindowsCommandLineCase
{
    const char *name;
    std::vector<std::wstring> arguments;
    std::wstring recordPath;
    std::wstring problem;
};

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
    EXPECT_TRUE(request.problem == example.problem);
}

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
                               L"Unknown option or argument '--recorder'."}),
    [](const ::testing::TestParamInfo<WindowsCommandLineCase> &info) { return info.param.name; });

} // namespace
