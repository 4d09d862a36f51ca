/*
 * Checks that library texts are decoded as Windows-1250 into UTF-8 over their full length. A table
 * row gives the bytes and the expected text, and one parameterised test compares them.
 */
#include "LibraryText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace std::string_literals;

struct TextCase
{
    const char *name;
    std::string bytes;
    std::string utf8;
};

void PrintTo(const TextCase &row, std::ostream *out)
{
    *out << row.name;
}

class LibraryTextTest : public ::testing::TestWithParam<TextCase>
{};

TEST_P(LibraryTextTest, DecodesAsWindows1250)
{
    EXPECT_EQ(libraryTextToUtf8(GetParam().bytes), GetParam().utf8);
}

// The s suffix keeps the zeros: "\0A\0B\0"s has five characters, where a plain literal would end
// at its first zero and give an empty string.
INSTANTIATE_TEST_SUITE_P(
    Texts, LibraryTextTest,
    ::testing::Values(
        TextCase{"empty", "", ""},
        TextCase{"ascii", "Send OK", "Send OK"},
        TextCase{"czechLetters", "Chybn\xE9 zad\xE1n\xED parametr\xF9", "Chybné zadání parametrů"},
        TextCase{"czechCapitals", "\xC8\xCC\xD8\x8A\x8E\xDD\xC1\xCD\xC9\xD9\xDA\x8D\xD2\xCF",
                 "ČĚŘŠŽÝÁÍÉŮÚŤŇĎ"},
        TextCase{"zeroByteKept", "\0A\0B\0"s, "\0A\0B\0"s},
        TextCase{"undefinedBytesKept", "x\x81\x83\x88\x90\x98y",
                 "x\xC2\x81\xC2\x83\xC2\x88\xC2\x90\xC2\x98y"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
