// The README, the manual page and the Windows read-me give every exit code
// in the words of the program's own table, and the order in which they win,
// so that none of them tells a CI job something the program does not do.
#include "ExitCodes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

// The document's text with each run of blanks and line ends as one space,
// so that a phrase is found however its lines are wrapped.
std::string documentText(const std::string &relativePath)
{
    std::ifstream file(std::string(MORV2744_SOURCE_DIR "/") + relativePath, std::ios::binary);
    EXPECT_TRUE(file) << relativePath;
    std::ostringstream text;
    text << file.rdbuf();
    return std::regex_replace(text.str(), std::regex(R"(\s+)"), " ");
}

std::string capitalised(std::string text)
{
    text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

struct Document
{
    const char *path;
    // How the document begins a code's entry, with its meaning.
    std::string (*entry)(int code, const std::string &meaning);
};

const Document Documents[] = {
    {"README.md",
     [](int code, const std::string &meaning) {
         return "| " + std::to_string(code) + " | " + meaning;
     }},
    {"packaging/morv2744-run.1",
     [](int code, const std::string &meaning) {
         return ".TP .B " + std::to_string(code) + " " + capitalised(meaning);
     }},
    {"docs/windows-readme.txt",
     [](int code, const std::string &meaning) { return std::to_string(code) + " " + meaning; }},
};

TEST(ExitCodeDocuments, GiveEveryCodeInTheProgramsWordsAndWhichWins)
{
    for (const Document &document : Documents) {
        SCOPED_TRACE(document.path);
        const std::string text = documentText(document.path);
        for (const ExitCode &exit : ExitCodes) {
            const std::string entry = document.entry(exit.code, exit.meaning);
            EXPECT_NE(text.find(entry), std::string::npos) << entry;
        }
        EXPECT_NE(text.find(exitCodePrecedenceText()), std::string::npos)
            << exitCodePrecedenceText();
    }
}

} // namespace
