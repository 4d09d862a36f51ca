// An expectation no exchange can meet (a text the window never shows for a
// reply, a call time no call has) is refused with the sequence, before any
// call, rather than failing every exchange of the run.

#include "SequenceReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ExpectCase
{
    const char *name;
    std::string expect;
    const char *refusal;   // the start of the problem; null when it is taken
};

class UnmeetableExpectations : public ::testing::TestWithParam<ExpectCase>
{
};

TEST_P(UnmeetableExpectations, AreRefusedAndTheRestTaken)
{
    const ExpectCase &c = GetParam();
    const ReadSequence read = readSequence(
        "[[step]]\ncall = \"send\"\nmessage = [2, 200, 0, 0, 0, 0, 0, 0]\nexpect = { " + c.expect
            + " }\n",
        "s.toml");
    if (!c.refusal) {
        EXPECT_TRUE(read.sequence) << (read.problems.empty() ? "" : read.problems.front());
        return;
    }
    ASSERT_FALSE(read.sequence);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_TRUE(read.problems[0].starts_with("s.toml:4:")) << read.problems[0];
    EXPECT_NE(read.problems[0].find(c.refusal), std::string::npos) << read.problems[0];
    EXPECT_LT(read.problems[0].size(), 300u) << "a long text is cut in the message";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnmeetableExpectations,
    ::testing::Values(
        ExpectCase{"NegativeTime", "max_ms = -1", "max_ms -1 can never be met"},
        ExpectCase{"ZeroTime", "max_ms = 0", "max_ms 0 can never be met"},
        ExpectCase{"SmallTime", "max_ms = 0.001", nullptr},
        ExpectCase{"DwordNotHexadecimal", "dword = \"zz\"", "dword \"zz\" can never be shown"},
        ExpectCase{"DwordTooShort", "dword = \"2003039h\"", "dword \"2003039h\" can never"},
        ExpectCase{"DwordLowerCase", "dword = \"0a0b0c0dh\"", "dword \"0a0b0c0dh\" can never"},
        ExpectCase{"DwordWithoutH", "dword = \"02003039\"", "dword \"02003039\" can never"},
        ExpectCase{"DwordShown", "dword = \"02003039h\"", nullptr},
        ExpectCase{"DwordWidest", "dword = \"" + std::string(32, 'F') + "h\"", nullptr},
        ExpectCase{"DwordTooLong", "dword = \"" + std::string(33, 'F') + "h\"", "can never be shown"},
        ExpectCase{"StringOfFourLetters", "string = \"Jiří\"", nullptr},
        ExpectCase{"StringOfFive", "string = \"abcde\"", "string \"abcde\" can never be shown"},
        ExpectCase{"StringWithZero", "string = \"a\\u0000\"", "can never be shown"},
        ExpectCase{"StringOfAMegabyte", "string = \"" + std::string(1 << 20, 'x') + "\"",
                   "string \"xxxxxxxx"}),
    [](const ::testing::TestParamInfo<ExpectCase> &info) { return info.param.name; });

} // namespace
