/*
 * Runs titleLines over titles from empty to a hundred wide letters and checks the lines it
 * returns. Each TitleCase row feeds the same parameterized test, which joins the lines back into
 * the title, looks at how each line starts and counts the words that must stay whole.
 */
#include "PlotTitle.h"
#include "Repeated.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<std::string> &lines)
{
    // Nothing is put between the lines, so the result equals the title only if the spaces at the
    // breaks stay in the lines and no hyphen is added.
    return std::accumulate(lines.begin(), lines.end(), std::string());
}

struct TitleCase {
    const char *name;
    std::string title;
    // The title's words that fit a line alone, each expected whole on one.
    std::vector<std::string> wholeWords;
    bool severalLines;
};

// GoogleTest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const TitleCase &row, std::ostream *out)
{
    *out << row.name;
}

class TitleLines : public testing::TestWithParam<TitleCase>
{};

TEST_P(TitleLines, KeepEveryLetterInOrderAndBreakOnlyWordsTooWideForALine)
{
    const TitleCase &row = GetParam();
    const std::vector<std::string> lines = titleLines(row.title);
    EXPECT_EQ(joined(lines), row.title);
    // For the empty title both no line and one empty line pass: the size is not above 1, and the
    // loop below skips a lone line.
    EXPECT_EQ(lines.size() > 1, row.severalLines);
    for (const std::string &line : lines) {
        // No line starts within a character of UTF-8, nor with the space
        // another line ends with.
        if (lines.size() == 1)
            continue;
        // front() of an empty string is undefined, so the test ends here if a line is empty.
        ASSERT_FALSE(line.empty());
        // Continuation bytes have the form 10xxxxxx. U+010D is C4 8D, so a break inside it would
        // start a line with 8D, and 8D & C0 is 80.
        EXPECT_NE(static_cast<unsigned char>(line.front()) & 0xC0, 0x80) << line;
        EXPECT_NE(line.front(), ' ') << line;
    }
    for (const std::string &word : row.wholeWords) {
        // Occurrences are counted, not just looked for: one whole "voltage" would otherwise hide a
        // broken one among the thirty.
        std::size_t found = 0;
        for (const std::string &line : lines)
            for (std::size_t at = line.find(word); at != std::string::npos;
                 at = line.find(word, at + 1))
                ++found;
        std::size_t inTitle = 0;
        for (std::size_t at = row.title.find(word); at != std::string::npos;
             at = row.title.find(word, at + 1))
            ++inTitle;
        EXPECT_EQ(found, inTitle) << word << " broken across lines";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Titles, TitleLines,
    testing::Values(
        TitleCase{"short", "Step 5 \u201Cmeter answers 20 times\u201D: d1", {}, false},
        TitleCase{"empty", "", {}, false},
        TitleCase{"many_short_words", repeated("voltage ", 30) + "end",
                  {"voltage", "end"}, true},
        TitleCase{"one_long_word", "board, " + repeated("N", 100) + ": supply voltage, units",
                  {"board,", "supply", "voltage,", "units"}, true},
        TitleCase{"wide_letters", repeated("W", 100), {}, true},
        TitleCase{"two_byte_letters", repeated("\u010D", 100) + " \u03C3", {"\u03C3"}, true},
        TitleCase{"east_asian_letters", repeated("\u6E2C", 80), {}, true}),
    [](const testing::TestParamInfo<TitleCase> &info) { return std::string(info.param.name); });

} // namespace
