/*
 * Checks how readNumberField() turns the text of an edit into a 32-bit number or refuses it. Each
 * row pairs a UTF-16 text with the expected value, or with inputError. One parameterised test
 * encodes the text with utf8() and compares the result, and PrintTo() makes a failing row
 * readable. The tables are grouped by rule: decimal range, signs, hexadecimal prefixes, blanks,
 * characters outside ASCII and very long texts.
 */
#include "NumberField.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

struct FieldCase {
    std::u16string text;
    std::optional<uint32_t> expected;
};

// Shows each code unit, escaping what a terminal might not show.
void PrintTo(const FieldCase &row, std::ostream *out)
{
    std::string shown;
    // Some rows hold ten thousand units or more, so 40 are shown here and the full length is added
    // after them.
    for (const char16_t unit : row.text.substr(0, 40)) {
        if (unit >= 0x20 && unit < 0x7F) {
            shown.push_back(static_cast<char>(unit));
        } else {
            // Room for the backslash, the "u", four digits and the closing zero, 7 bytes in all; a
            // char16_t never needs more than four hexadecimal digits.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(unit));
            shown += escaped;
        }
    }
    if (row.text.size() > 40)
        shown += "... (" + std::to_string(row.text.size()) + " units)";
    *out << '"' << shown << "\" -> ";
    if (row.expected)
        *out << *row.expected;
    else
        *out << "input error";
}

// An empty optional, equal only to another empty one, so a refused text cannot pass for the number
// 0.
const std::optional<uint32_t> inputError;
// Has to stay above longCases, which copies it: objects in one source file are initialised in the
// order of their definitions.
const std::u16string manyZeros(10000, u'0');

// The cases are written as the windows' text boxes hold them, in UTF-16, and
// reach the reader as the windows hand them over, in UTF-8; a lone surrogate,
// which UTF-8 cannot hold, is written as its three bytes, as a lenient
// encoder would.
std::string utf8(const std::u16string &text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // A high surrogate followed by a low one makes a single code point, and ++i consumes the
        // second unit. For D835 DFCF the sum is 0x10000 + (0x35 << 10) + 0x3CF = 0x1D7CF. A
        // surrogate without its partner keeps its own value and falls into the three-byte branch:
        // D800 becomes ED A0 80.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (code < 0x80) {
            bytes.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            bytes.push_back(static_cast<char>(0xC0 | (code >> 6)));
            bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            bytes.push_back(static_cast<char>(0xE0 | (code >> 12)));
            bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            bytes.push_back(static_cast<char>(0xF0 | (code >> 18)));
            bytes.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return bytes;
}

class NumberFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(NumberFieldTest, ReadsTheWholeTextOrNothing)
{
    EXPECT_EQ(readNumberField(utf8(GetParam().text)), GetParam().expected);
}

// Decimal input has the range of a signed 32-bit number, and a negative one is returned modulo
// 2^32: -1 gives 4294967295 and -2147483648 gives 2147483648. The same values written without the
// minus are refused.
const FieldCase decimalCases[] = {
    {u"0", 0},
    {u"15", 15},
    {u"007", 7},
    {u"+15", 15},
    {u"-0", 0},
    {u"-1", 4294967295},
    {u"2147483647", 2147483647},
    {u"+2147483647", 2147483647},
    {u"2147483648", inputError},
    {u"-2147483648", 2147483648},
    {u"-2147483649", inputError},
    {u"4294967295", inputError},
    {u"99999999999999999999999", inputError},
    {u"1.5", inputError},
    {u"1e3", inputError},
    {u"1 2", inputError},
    {u"abc", inputError},
};
INSTANTIATE_TEST_SUITE_P(Decimal, NumberFieldTest, testing::ValuesIn(decimalCases));

// One sign may stand directly before decimal digits; a second sign, a blank after it or a
// hexadecimal prefix on either side of it makes the text an error.
const FieldCase signCases[] = {
    {u"+", inputError},
    {u"-", inputError},
    {u"+-1", inputError},
    {u"-+1", inputError},
    {u"--1", inputError},
    {u"++1", inputError},
    {u"+ 1", inputError},
    {u"- 1", inputError},
    {u"-$1", inputError},
    {u"+$1", inputError},
    {u"-0x1", inputError},
    {u"+x1", inputError},
    {u"$-1", inputError},
    {u"$+1", inputError},
};
INSTANTIATE_TEST_SUITE_P(Sign, NumberFieldTest, testing::ValuesIn(signCases));

// Hexadecimal input uses all 32 bits, so $FFFFFFFF is accepted although 4294967295 is not. The
// value sets the limit, not the number of digits: $0012345678 has ten digits and fits, $100000000
// has nine and does not.
const FieldCase hexadecimalCases[] = {
    {u"$1A", 26},
    {u"$1a", 26},
    {u"x1f", 31},
    {u"X1F", 31},
    {u"0x1f", 31},
    {u"0X1F", 31},
    {u"$FFFFFFFF", 4294967295},
    {u"0xffffffff", 4294967295},
    {u"$80000000", 2147483648},
    {u"X7fffffff", 2147483647},
    {u"$0012345678", 305419896},
    {u"$000000000", 0},
    {u"$123456789", inputError},
    {u"$100000000", inputError},
    {u"$", inputError},
    {u"x", inputError},
    {u"X", inputError},
    {u"0x", inputError},
    {u"0X", inputError},
    {u"$ 1", inputError},
    {u"$G", inputError},
    {u"$0x1", inputError},
    {u"0x0x1", inputError},
    {u"xx1", inputError},
    {u"0$1", inputError},
    {u"#1", inputError},
    {u"h1", inputError},
};
INSTANTIATE_TEST_SUITE_P(Hexadecimal, NumberFieldTest, testing::ValuesIn(hexadecimalCases));

// Only blanks before the number are skipped; nothing at all may follow it.
const FieldCase blankCases[] = {
    {u" 15", 15},
    {u"   15", 15},
    {u" -1", 4294967295},
    {u" $1A", 26},
    {u" 0x1f", 31},
    {u"", inputError},
    {u" ", inputError},
    {u"   ", inputError},
    {u"15 ", inputError},
    {u"\t15", inputError},
    {u"15\t", inputError},
    {u" \t15", inputError},
    {u"$1A ", inputError},
    {u"\u00A015", inputError},
    {u"\u300015", inputError},
    {u"15\n", inputError},
    {std::u16string{u'1', u'5', u'\0'}, inputError},
};
// The row ending in a zero unit is built from a list of units, since a string made from a plain
// literal would stop at the zero and become the valid "15".
INSTANTIATE_TEST_SUITE_P(Blanks, NumberFieldTest, testing::ValuesIn(blankCases));

// Digits of other scripts are not decimal digits here.
const FieldCase nonAsciiCases[] = {
    {u"\u0661\u0665", inputError},
    {u"1\u0665", inputError},
    {u"\u06F1\u06F5", inputError},
    {u"\uFF11\uFF15", inputError},
    {u"$\uFF21", inputError},
    {u"0\uFF58" u"1", inputError},
    {u"\uFF0B" u"1", inputError},
    {u"\u2212" u"1", inputError},
    {u"\U0001D7CF", inputError},
    {u"1\U0001D7CF", inputError},
    {std::u16string{u'1', char16_t(0xD800)}, inputError},
    {std::u16string{char16_t(0xDC00), u'1'}, inputError},
};
INSTANTIATE_TEST_SUITE_P(NonAscii, NumberFieldTest, testing::ValuesIn(nonAsciiCases));

const FieldCase longCases[] = {
    {manyZeros + u"1", 1},
    {u"-" + manyZeros + u"2147483648", 2147483648},
    {manyZeros + u"2147483648", inputError},
    {u"$" + manyZeros + u"FFFFFFFF", 4294967295},
    {u"0x" + manyZeros + u"100000000", inputError},
    {std::u16string(10000, u' ') + u"7", 7},
    {std::u16string(10000, u'1'), inputError},
    {std::u16string(10000, u'F'), inputError},
    {manyZeros + u" ", inputError},
};
// Leading blanks and zeros are skipped at any of these lengths, while ten thousand ones must be
// refused and not wrap round to some 32-bit value.
INSTANTIATE_TEST_SUITE_P(Long, NumberFieldTest, testing::ValuesIn(longCases));

} // namespace
