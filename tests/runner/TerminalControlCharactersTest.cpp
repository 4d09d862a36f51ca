// The sequence's texts on the terminal: a name, a parameter's value or an
// expected text holding a carriage return or an escape sequence is shown
// escaped, as the unit is, so that it cannot move the cursor and write
// over its own step's FAIL line.

#include "RunnerScripts.h"

namespace {

using TerminalControlCharacters = RunnerFixture;

struct HostileText
{
    const char *toml;      // as a TOML basic string writes it
    const char *escaped;   // as the terminal shows it
};

const HostileText HostileTexts[] = {
    {"x\\rPASS\\u001b[K", "x\\rPASS\\x1B[K"},
    {"\\u001b[2J\\u001b[H", "\\x1B[2J\\x1B[H"},
    {"line\\nbreak", "line\\nbreak"},
    {"nul\\u0000after", "nul\\x00after"},
    {"back\\bspace\\u007f", "back\\x08space\\x7F"},
    {"tab\\there", "tab\\x09here"},
    {"csi\\u009b2J next\\u0085 \\u00a0\\u00c5", "csi\\u009B2J next\\u0085 \u00a0\u00c5"},
};

// A reply shows four characters at most, so an expected string is one of
// them: a carriage return and an escape sequence that erases the line.
constexpr const char *ShortHostileText = "\"\\r\\u001b[K\"";

// Every character the terminal gets is printable or ends a line: none of
// C0 but the line feed, nor DEL, nor C1 (U+0080 to U+009F).
std::string rawControlCharacters(const std::string &terminal)
{
    std::string raw;
    for (std::size_t at = 0; at < terminal.size(); ++at) {
        const auto byte = static_cast<unsigned char>(terminal[at]);
        const auto next = at + 1 < terminal.size() ? static_cast<unsigned char>(terminal[at + 1]) : 0;
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F)
            raw += std::to_string(byte) + " ";
        if (byte == 0xC2 && next >= 0x80 && next <= 0x9F)
            raw += "C1 " + std::to_string(next) + " ";
    }
    return raw;
}

TEST_F(TerminalControlCharacters, SequenceTextsAreShownEscaped)
{
    for (const HostileText &text : HostileTexts) {
        SCOPED_TRACE(text.escaped);
        resetLibrary();
        ScriptedLibrary::script().rxStatus = 256;
        const std::string hostile = std::string("\"") + text.toml + "\"";
        const std::string sequence = "name = " + hostile + "\n[parameters]\nlabel = " + hostile
                                     + "\n[[step]]\nname = " + hostile + "\n" + MeterSend
                                     + "expect = { rx_status = 0, string = "
                                     + ShortHostileText + " }\n";
        ASSERT_EQ(run(sequence, {"--unit", "SN-1"}), AStepFailed) << errorOutput;
        EXPECT_EQ(rawControlCharacters(terminal), "") << terminal;
        const std::string escaped = text.escaped;
        EXPECT_EQ(terminal.rfind(escaped + ": 1 step; unit \"SN-1\"", 0), 0u)
            << "the sequence's name first\n" << terminal;
        EXPECT_NE(terminal.find("label = \"" + escaped + "\"\n"), std::string::npos) << terminal;
        EXPECT_NE(terminal.find("FAIL        1   send \"" + escaped + "\""), std::string::npos)
            << terminal;
        EXPECT_NE(terminal.find("\" is not \"\\r\\x1B[K\"\n"), std::string::npos) << terminal;
    }
}

// The library's own text for a code is shown as escaped, in the run's count
// of unexpected codes.
TEST_F(TerminalControlCharacters, LibraryTextsAreShownEscaped)
{
    ScriptedLibrary::script().nextCodes[Entry::Send].push_back(10);
    ScriptedLibrary::script().texts[10] = ScriptedLibrary::textCells("gone\rPASS\x1B[K");
    ASSERT_EQ(run(std::string("[[step]]\n") + MeterSend), AStepFailed) << errorOutput;
    EXPECT_EQ(rawControlCharacters(terminal), "") << terminal;
    EXPECT_NE(terminal.find("  unexpected code 10 - gone\\rPASS\\x1B[K: 1\n"), std::string::npos)
        << terminal;
}

} // namespace
