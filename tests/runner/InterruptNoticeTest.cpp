// What the runner says at once when asked to stop during a send.

#include "RunnerScripts.h"

#include <csignal>

// SIGINT raised in the process, as a terminal sends it; on Windows Ctrl+C
// reaches the runner through its console handler instead.
#ifndef _WIN32
namespace {

// Each SIGINT says at once on standard error, the run being blocked in the
// send, that the send finishes first and within what time, and what
// follows; the time is known from line parameters set or read in this
// session, and said as its rule otherwise.
struct NoticeCase
{
    const char *what;
    const char *before;   // the steps before the send
    const char *notice;   // after "morv2744-run: interrupted; the send in progress "
};

void PrintTo(const NoticeCase &c, std::ostream *out)
{
    *out << c.what;
}

class InterruptNoticeTest : public RunnerFixture, public ::testing::WithParamInterface<NoticeCase>
{
};

constexpr const char *SetConfig500 = "[[step]]\ncall = \"setconfig\"\nbaud = 9600\n"
                                     "timeout = 500\nrepetitions = 1\n";
constexpr const char *RuleOfTheTime = "finishes first, in at most timeout × (1 + repetitions) "
                                      "of the line parameters, then the session is closed with "
                                      "Done";

const NoticeCase NoticeCases[] = {
    {"after a setconfig", "[[step]]\ncall = \"init\"\n{setconfig}",
     "finishes first, in at most 1000 ms (timeout 500 ms × (1 + 1 repetitions)), then the "
     "session is closed with Done"},
    {"after a getconfig", "[[step]]\ncall = \"init\"\n[[step]]\ncall = \"getconfig\"\n",
     "finishes first, in at most 600 ms (timeout 200 ms × (1 + 2 repetitions)), then the "
     "session is closed with Done"},
    {"before any setconfig", "[[step]]\ncall = \"init\"\n", RuleOfTheTime},
    {"after a setconfig of an earlier session",
     "[[step]]\ncall = \"init\"\n{setconfig}[[step]]\ncall = \"done\"\n"
     "[[step]]\ncall = \"init\"\n",
     RuleOfTheTime},
    {"without a session", "",
     "finishes first, in at most timeout × (1 + repetitions) of the line parameters, then the "
     "run ends"},
};

TEST_P(InterruptNoticeTest, EachSigintDuringASendSaysAtOnceWhatFollows)
{
    ScriptedLibrary::script().configuration = ScriptedLibrary::LineParameters{9600, 200, 2};
    ScriptedLibrary::script().duringSend = [] {
        std::raise(SIGINT);
        std::raise(SIGINT);
    };
    std::string before = GetParam().before;
    if (const auto at = before.find("{setconfig}"); at != std::string::npos)
        before.replace(at, 11, SetConfig500);
    ::testing::internal::CaptureStderr();
    const int exitCode = run(before + "[[step]]\ncall = \"send\"\n"
                                      "message = [2, 200, 0, 0, 0, 0, 0, 0]\ncount = 50\n");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, Interrupted);
    const std::string notice = std::string("morv2744-run: interrupted; the send in progress ")
                               + GetParam().notice + "\n";
    EXPECT_EQ(said, notice + notice);
    const std::vector<Entry> calls = callsWithoutTexts();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Entry::Send), 1)
        << "the send in progress finishes and no other starts";
}

INSTANTIATE_TEST_SUITE_P(Table, InterruptNoticeTest, ::testing::ValuesIn(NoticeCases));

} // namespace
#endif
