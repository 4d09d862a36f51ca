// A text that must be UTF-8 but came in another encoding: each byte that
// begins no sequence, and each sequence cut short, becomes one U+FFFD, as
// Python's decoder with errors="replace" makes it (the expected texts are
// its output), and a valid text stays as it is.

#include "Utf8Text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

constexpr const char *Replacement = "\xEF\xBF\xBD";

std::string replacements(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += Replacement;
    return text;
}

TEST(Utf8Replacement, ReplacesEachPartThatIsNoWholeSequence)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Ji\xC5\x99\xC3\xAD \xF0\x9F\x98\x80", "Ji\xC5\x99\xC3\xAD \xF0\x9F\x98\x80"},
        {"Ji\xF8\xED", "Ji" + replacements(2)},                 // Latin-2 "Jiří"
        {"\x80\x80x", replacements(2) + "x"},                   // lone continuation bytes
        {"\xC0\xAF", replacements(2)},                          // overlong "/"
        {"\xE0\x80\xAF", replacements(3)},                      // overlong, three bytes
        {"\xED\xA0\x80", replacements(3)},                      // a surrogate
        {"\xF4\x90\x80\x80", replacements(4)},                  // beyond U+10FFFF
        {"\xE2\x82" "a", replacements(1) + "a"},                // cut short, then a letter
        {"\xF0\x9F\x98", replacements(1)},                      // cut short by the end
        {"a long ASCII text\xFF", "a long ASCII text" + replacements(1)},
        {"\xC3\xA1\xC3", "\xC3\xA1" + replacements(1)},
    };
    for (const auto &[text, valid] : cases) {
        EXPECT_EQ(validUtf8(text), valid) << text;
        EXPECT_TRUE(isValidUtf8(validUtf8(text))) << text;
    }
}

// Control characters and NUL are valid UTF-8: they are the terminal's and
// the markup's to escape, not this rule's.
TEST(Utf8Replacement, KeepsControlCharacters)
{
    const std::string text("a\0b\r\x1B[K\x7F", 8);
    EXPECT_EQ(validUtf8(text), text);
}

} // namespace
