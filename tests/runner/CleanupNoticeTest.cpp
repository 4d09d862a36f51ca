// What each Ctrl+C says at once in a run with a cleanup: the first that the
// cleanup follows and the longest it may take, the second that it is ended.

#include "RunnerScripts.h"

#include <csignal>

#ifndef _WIN32
namespace {

// Line parameters of 500 ms × (1 + 1 repetitions), so that each call after an
// interrupt gets at most 1000 ms + 5 s. The cleanup's most: two sends 100 ms
// apart (2 × 6000 + 100 ms), a wait of 50 ms and a Done (6000 ms): 18150 ms,
// said rounded up to the tenth.
constexpr const char *WithCleanup = R"(
[[setup]]
call = "init"

[[setup]]
call = "setconfig"
baud = 9600
timeout = 500
repetitions = 1

[[step]]
call = "send"
message = [2, 200, 0, 0, 0, 0, 0, 0]
count = 50
interval = 0

[[cleanup]]
name = "power off"
call = "send"
message = [2, 202, 0, 0, 0, 0, 0, 0]
count = 2
interval = 100

[[cleanup]]
call = "wait"
ms = 50

[[cleanup]]
call = "done"
)";

constexpr const char *SendInProgress =
    "the send in progress finishes first, in at most 1000 ms (timeout 500 ms × (1 + 1 "
    "repetitions))";

class CleanupNotice : public RunnerFixture
{
protected:
    // Raises SIGINT in the sends numbered in SIGNALS (from 1), as many times
    // as each is listed; what the run said on standard error.
    std::string runSignalling(std::vector<int> signals)
    {
        ScriptedLibrary::script().configuration = ScriptedLibrary::LineParameters{9600, 500, 1};
        ScriptedLibrary::script().duringSend = [this, signals] {
            ++sends;
            for (int send : signals)
                if (send == sends)
                    std::raise(SIGINT);
        };
        ::testing::internal::CaptureStderr();
        exitCode = run(WithCleanup);
        return ::testing::internal::GetCapturedStderr();
    }

    static long sendsMade()
    {
        const std::vector<Entry> calls = callsWithoutTexts();
        return std::count(calls.begin(), calls.end(), Entry::Send);
    }

    int sends = 0;
    int exitCode = -1;
};

TEST_F(CleanupNotice, TheFirstCtrlCLetsTheCleanupRunAndTheSecondLeavesItOut)
{
    const std::string said = runSignalling({1, 1});
    EXPECT_EQ(exitCode, Interrupted);
    EXPECT_EQ(said, std::string("morv2744-run: interrupted; ") + SendInProgress
                        + ", then the cleanup's 3 steps run, in at most 18.2 s, and a session "
                          "left open is closed with Done; Ctrl+C again ends the cleanup after the "
                          "call in progress\n"
                        + "morv2744-run: interrupted again; " + SendInProgress
                        + ", then the session is closed with Done; the cleanup is left out\n");
    EXPECT_EQ(sendsMade(), 1);
    EXPECT_EQ(callsWithoutTexts().back(), Entry::Done) << "the closing Done";
}

TEST_F(CleanupNotice, ACtrlCDuringTheCleanupEndsItAfterTheCallInProgress)
{
    const std::string said = runSignalling({1, 2});
    EXPECT_EQ(exitCode, Interrupted);
    EXPECT_EQ(said.substr(said.find('\n') + 1),
              std::string("morv2744-run: interrupted again; the cleanup ends: ") + SendInProgress
                  + ", then the session is closed with Done\n");
    EXPECT_EQ(sendsMade(), 2) << "the main send and the cleanup's first";
    EXPECT_NE(terminal.find("INTERRUPTED 4   cleanup send \"power off\"      "), std::string::npos)
        << terminal;
}

// A first Ctrl+C that comes during the cleanup lets it go on.
TEST_F(CleanupNotice, AFirstCtrlCDuringTheCleanupLetsItGoOn)
{
    const std::string said = runSignalling({51});
    EXPECT_EQ(exitCode, Interrupted);
    EXPECT_EQ(said, "morv2744-run: interrupted; the cleanup goes on with its 3 steps from this "
                    "one, in at most 18.2 s, and a session left open is closed with Done; Ctrl+C "
                    "again ends the cleanup after the call in progress\n");
    EXPECT_EQ(sendsMade(), 52);
    EXPECT_EQ(callsWithoutTexts().back(), Entry::Done);
}

} // namespace
#endif
