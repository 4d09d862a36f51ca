// What a stop request would say during a send, after line parameters the
// library refused: a refused SetConfig or GetConfig leaves the line as it
// was, so the notice keeps the time it knew before (or its rule), never the
// refused call's parameters.

#include "RunnerFixture.h"
#include "StopRequestNotice.h"

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>

namespace {

struct RefusalCase
{
    const char *what;
    std::string before;                     // the steps before the send
    std::deque<uint32_t> setConfigCodes;    // each SetConfig's code, in order
    std::deque<uint32_t> getConfigCodes;    // each GetConfig's code, in order
    const char *notice;                     // after "... the send in progress "
};

void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.what;
}

class RefusedLineParameters : public RunnerFixture, public ::testing::WithParamInterface<RefusalCase>
{
};

// What a signal handler would write, taken the way the handlers take it.
std::string g_noticeDuringSend;

void keepNotice(const char *text, std::size_t size)
{
    g_noticeDuringSend.assign(text, size);
}

constexpr const char *Init = "[[step]]\ncall = \"init\"\n";
constexpr const char *GetConfig = "[[step]]\ncall = \"getconfig\"\n";
constexpr const char *SetConfig500 = "[[step]]\ncall = \"setconfig\"\nbaud = 9600\n"
                                     "timeout = 500\nrepetitions = 1\n";
constexpr const char *SetConfig3000 = "[[step]]\ncall = \"setconfig\"\nbaud = 19200\n"
                                      "timeout = 3000\nrepetitions = 4\n";
// The library's own line, as GetConfig reads it: 200 ms × (1 + 2).
constexpr const char *TheLibrarysLine = "finishes first, in at most 600 ms (timeout 200 ms × "
                                        "(1 + 2 repetitions)), then the session is closed with "
                                        "Done\n";
constexpr const char *SetConfig500sLine = "finishes first, in at most 1000 ms (timeout 500 ms × "
                                          "(1 + 1 repetitions)), then the session is closed "
                                          "with Done\n";
constexpr const char *RuleOfTheTime = "finishes first, in at most timeout × (1 + repetitions) "
                                      "of the line parameters, then the session is closed with "
                                      "Done\n";
constexpr const char *Send = "[[step]]\ncall = \"send\"\nmessage = [2, 200, 0, 0, 0, 0, 0, 0]\n";
constexpr uint32_t Refused = 5;

const RefusalCase RefusalCases[] = {
    {"a setconfig refused after a getconfig keeps what the getconfig read",
     std::string(Init) + GetConfig + SetConfig500, {Refused}, {}, TheLibrarysLine},
    {"a setconfig refused after an accepted one keeps the accepted one's",
     std::string(Init) + SetConfig500 + SetConfig3000, {0, Refused}, {}, SetConfig500sLine},
    {"a setconfig refused before any line is known leaves the rule",
     std::string(Init) + SetConfig3000, {Refused}, {}, RuleOfTheTime},
    {"a setconfig accepted after a refused one is believed",
     std::string(Init) + SetConfig3000 + SetConfig500, {Refused, 0}, {}, SetConfig500sLine},
    {"a getconfig refused after a setconfig keeps the setconfig's",
     std::string(Init) + SetConfig500 + GetConfig, {}, {Refused}, SetConfig500sLine},
};

TEST_P(RefusedLineParameters, NoticeDuringTheNextSendKeepsTheLineItKnew)
{
    const RefusalCase &c = GetParam();
    ScriptedLibrary::Script &script = ScriptedLibrary::script();
    // A refused GetConfig still writes its out-values: the run must not
    // take them either.
    script.configuration = ScriptedLibrary::LineParameters{9600, 200, 2};
    script.nextCodes[ScriptedLibrary::Entry::SetConfig] = c.setConfigCodes;
    script.nextCodes[ScriptedLibrary::Entry::GetConfig] = c.getConfigCodes;
    g_noticeDuringSend.clear();
    script.duringSend = [] { StopRequest::writeNotice(keepNotice); };

    const int exitCode = run(c.before + Send);
    EXPECT_EQ(exitCode, AStepFailed) << "the refusal fails its step\n" << terminal;
    EXPECT_EQ(g_noticeDuringSend,
              std::string("morv2744-run: interrupted; the send in progress ") + c.notice);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedLineParameters, ::testing::ValuesIn(RefusalCases));

} // namespace
