// Stop requests: a send in progress finishes, the session is closed, and
// every report says the run was interrupted.

#include "RunnerScripts.h"

#include <atomic>
#include <csignal>
#include <fstream>
#include <regex>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif
#ifdef __linux__
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

using Interrupt = RunnerFixture;

constexpr const char *LongSend = R"(name = "long"
[[step]]
call = "init"
[[step]]
call = "send"
message = [2, 200, 0, 0, 0, 0, 0, 0]
count = 50
interval = 0
[[step]]
call = "version"
)";

void expectInterruptedEverywhere(const std::string &terminal, const std::vector<json> &lines,
                                 const std::string &junit)
{
    EXPECT_EQ(callsWithoutTexts(), (std::vector{Entry::Init, Entry::Send, Entry::Done}))
        << "the send in progress finishes, no other starts, and Done follows";
    EXPECT_NE(terminal.find("INTERRUPTED: 1 of 3 steps passed, 0 failed, 1 not run"),
              std::string::npos)
        << terminal;
    EXPECT_EQ(typesOf(lines), (std::vector<std::string>{"run", "exchange", "step", "exchange",
                                                        "step", "summary"}));
    EXPECT_EQ(lines.at(4).at("verdict"), "interrupted");
    EXPECT_EQ(lines.at(4).at("exchanges"), 1);
    EXPECT_EQ(lines.back().at("verdict"), "interrupted");
    EXPECT_EQ(lines.back().at("closing_done").at("handle"), 0x2744);
    EXPECT_NE(junit.find("<property name=\"verdict\" value=\"interrupted\"/>"), std::string::npos);
    EXPECT_NE(junit.find("tests=\"3\" failures=\"0\" errors=\"1\" skipped=\"1\""),
              std::string::npos)
        << junit;
    EXPECT_NE(junit.find("<error message=\"interrupted after 1 exchange, 0 failed\" "
                         "type=\"interrupted\"/>"),
              std::string::npos)
        << junit;
}

TEST_F(Interrupt, StopRequestDuringASendFinishesItClosesTheSessionAndSaysInterrupted)
{
    ScriptedLibrary::script().sendDuration = std::chrono::milliseconds(20);
    ScriptedLibrary::script().duringSend = [] { StopRequest::request(); };
    EXPECT_EQ(run(LongSend, {"--jsonl", path("run.jsonl"), "--junit", path("run.xml")}),
              Interrupted);
    expectInterruptedEverywhere(terminal, jsonLines("run.jsonl"), read("run.xml"));
}

#ifdef _WIN32
// Ctrl+C comes through the console, to a handler Windows runs on a thread of
// its own: the send waits for the request to arrive, not for a time.
TEST_F(Interrupt, CtrlCDuringASendIsAStopRequest)
{
    bool generated = true;
    ScriptedLibrary::script().duringSend = [&generated] {
        generated = ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
        if (generated)
            StopRequest::sleepUntil(std::chrono::steady_clock::now() + std::chrono::seconds(30));
    };
    const int exitCode = run(LongSend, {"--jsonl", path("run.jsonl"), "--junit", path("run.xml")});
    if (!generated)
        GTEST_SKIP() << "no console to send Ctrl+C through (Wine without a terminal)";
    EXPECT_EQ(exitCode, Interrupted);
    expectInterruptedEverywhere(terminal, jsonLines("run.jsonl"), read("run.xml"));
}
#else
TEST_F(Interrupt, SigintDuringASendIsAStopRequest)
{
    ScriptedLibrary::script().duringSend = [] { std::raise(SIGINT); };
    EXPECT_EQ(run(LongSend, {"--jsonl", path("run.jsonl"), "--junit", path("run.xml")}),
              Interrupted);
    expectInterruptedEverywhere(terminal, jsonLines("run.jsonl"), read("run.xml"));
}

TEST_F(Interrupt, SigtermDuringAWaitEndsItAtOnce)
{
    ScriptedLibrary::script().duringSend = [] { std::raise(SIGTERM); };
    EXPECT_EQ(run("[[step]]\ncall = \"send\"\nmessage = [1, 2, 3, 4, 5, 6, 7, 8]\n"
                  "[[step]]\ncall = \"wait\"\nms = 86400000\n"),
              Interrupted);
    EXPECT_EQ(callsWithoutTexts(), std::vector{Entry::Send}) << "no session was opened";
}
#endif

#ifdef __linux__
// A thread asks for a stop once the run's thread sleeps in the wait, which
// the kernel shows as the thread blocked in ppoll; the wait's line then
// says how long it waited, not how long it was to wait, on the terminal and
// in JUnit's error alike. A run that ends without sleeping there ends the
// watch at once.
TEST_F(Interrupt, InterruptedWaitShowsTheTimeItWaited)
{
    const std::string runThread = "/proc/self/task/" + std::to_string(::gettid()) + "/syscall";
    std::atomic<bool> sawTheWait = false;
    std::atomic<bool> runEnded = false;
    std::thread stopper([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!runEnded && std::chrono::steady_clock::now() < deadline) {
            long number = -1;
            std::ifstream(runThread) >> number;
            if (number == SYS_ppoll) {
                sawTheWait = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        StopRequest::request();
    });
    const int exitCode =
        run("[[step]]\ncall = \"wait\"\nms = 86400000\n", {"--junit", path("run.xml")});
    runEnded = true;
    stopper.join();
    ASSERT_TRUE(sawTheWait) << "the run ended (exit " << exitCode
                            << ") before its thread was seen in the wait:\n"
                            << terminal << errorOutput;
    EXPECT_EQ(exitCode, Interrupted);
    std::smatch waited;
    ASSERT_TRUE(std::regex_search(terminal, waited,
                                  std::regex("\nINTERRUPTED 1   wait {33}waited (\\d+) of "
                                             "86400000 ms\n")))
        << terminal;
    EXPECT_LT(std::stoll(waited[1]), 86400000);
    EXPECT_NE(read("run.xml").find("<error message=\"interrupted: waited " + waited[1].str()
                                   + " of 86400000 ms\" type=\"interrupted\"/>"),
              std::string::npos)
        << read("run.xml");
}
#endif

} // namespace
