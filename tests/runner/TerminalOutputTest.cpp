// The terminal: the progress line only on a terminal, and --quiet.

#include "RunnerScripts.h"

#include <regex>

namespace {

using TerminalOutput = RunnerFixture;

// On a terminal a repeated send shows one line of progress, redrawn in
// place and wiped before the step's line; a pipe gets none.
TEST_F(TerminalOutput, ProgressLineOnlyOnATerminal)
{
    const std::string sequence
        = std::string("[[step]]\n") + MeterSend + "count = 3\ninterval = 0\n";
    interactive = true;
    ASSERT_EQ(run(sequence), EveryStepPassed);
    const auto drawn = terminal.find("\r  step 1 send: 3 of 3, 0 failed, last call ");
    ASSERT_NE(drawn, std::string::npos) << terminal;
    const auto lineEnd = terminal.find('\r', drawn + 1);
    ASSERT_NE(lineEnd, std::string::npos) << terminal;
    const std::size_t width = lineEnd - drawn - 1;
    EXPECT_EQ(terminal.substr(lineEnd, width + 6),
              std::string("\r") + std::string(width, ' ') + "\rPASS")
        << "blanks over the line, then the step's line from its start";
    interactive = false;
    ASSERT_EQ(run(sequence), EveryStepPassed);
    EXPECT_EQ(terminal.find('\r'), std::string::npos) << terminal;
}


TEST_F(TerminalOutput, QuietShowsOnlyFailedStepsAndTheSummary)
{
    ScriptedLibrary::script().rxStatus = 256;
    EXPECT_EQ(run(withStop(""), {"--quiet"}), AStepFailed);
    EXPECT_TRUE(std::regex_match(
        terminal,
        std::regex(
            "FAIL        2   send                                 1 exchange, 1 failed, "
            "call \\d+\\.\\d{3} ms\n"
            "    exchange 1: rx_status 256 is not 0\n"
            "FAIL: 2 of 3 steps passed, 1 failed, 0 not run; 3 exchanges, 1 failed\n"
            "  expected code, missed a limit: 1\n"
            "  call ms: [^\n]*\n"
            "    version: [^\n]*\n"
            "    init: [^\n]*\n"
            "    send: [^\n]*\n"
            "  missed beats: 0; the open session closed with Done, code 0; duration [^\n]* s\n")))
        << terminal;
}

} // namespace
