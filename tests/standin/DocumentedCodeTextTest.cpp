#include "Morv2744.h"
#include "StandinCodes.h"
#include "TCellBuffer.h"
#include "Windows1250.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

using namespace standin;

// The manual pages and the Windows read-me list every code with the text
// the simulated library gives for it: each pair is checked against the
// library itself, so that a text retyped with a wrong letter shows.

namespace {

std::string utf8Text(uint32_t code)
{
    TCellBuffer cells{};
    EXPECT_EQ(MORV2744_Error(code, cells.data()), Success);
    std::string bytes;
    for (auto cell = cells.begin(); cell != cells.end() && *cell != 0; ++cell)
        bytes.push_back(static_cast<char>(*cell));
    return windows1250ToUtf8(bytes);
}

std::vector<std::string> linesOf(const std::string &relativePath)
{
    std::ifstream file(std::string(MORV2744_SOURCE_DIR "/") + relativePath);
    EXPECT_TRUE(file) << relativePath;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// A manual page gives the code as a tag and the text on the next line.
bool manualPageLists(const std::vector<std::string> &lines, uint32_t code,
                     const std::string &text)
{
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == ".B " + std::to_string(code) && lines[i + 1] == text)
            return true;
    }
    return false;
}

std::string_view withoutLeadingBlanks(std::string_view text)
{
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// The read-me gives the code, blanks and the text on one indented line.
bool readMeLists(const std::vector<std::string> &lines, uint32_t code, const std::string &text)
{
    const std::string number = std::to_string(code) + ' ';
    for (const std::string &line : lines) {
        const std::string_view listed = withoutLeadingBlanks(line);
        if (listed.size() < line.size() && listed.starts_with(number)
            && withoutLeadingBlanks(listed.substr(number.size())) == text)
            return true;
    }
    return false;
}

const std::vector<uint32_t> &documentedCodes()
{
    static const std::vector<uint32_t> codes{
        Success, SessionAlreadyOpen, NullPointer, SetConfigWrongHandle, GetConfigWrongHandle,
        SendWrongHandle, DoneWrongHandle, BaudUnsupported, TimeoutOutOfRange,
        RepetitionsOutOfRange, SendNoReply, NoReply};
    return codes;
}

bool contains(const std::vector<std::string> &lines, const std::string &text)
{
    for (const std::string &line : lines) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

TEST(DocumentedCodeText, ManualPagesListEveryCodeWithTheLibrarysText)
{
    for (const char *page : {"packaging/morv2744-test.1", "packaging/morv2744-run.1"}) {
        const std::vector<std::string> lines = linesOf(page);
        for (const uint32_t code : documentedCodes())
            EXPECT_TRUE(manualPageLists(lines, code, utf8Text(code)))
                << page << " lacks code " << code << " with \"" << utf8Text(code) << '"';
        EXPECT_TRUE(contains(lines, utf8Text(12345))) << page << " lacks the unknown code's text";
    }
}

TEST(DocumentedCodeText, WindowsReadMeListsEveryCodeWithTheLibrarysText)
{
    const std::vector<std::string> lines = linesOf("docs/windows-readme.txt");
    for (const uint32_t code : documentedCodes())
        EXPECT_TRUE(readMeLists(lines, code, utf8Text(code)))
            << "the read-me lacks code " << code << " with \"" << utf8Text(code) << '"';
    EXPECT_TRUE(contains(lines, utf8Text(12345))) << "the read-me lacks the unknown code's text";
}
