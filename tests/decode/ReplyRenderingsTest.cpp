/*
 * Pins down the texts made from a reply: its four data values as a decimal list, a hexadecimal
 * word, a packed decimal number or characters, and its status register in hexadecimal. The data
 * renderings share one row type and its printer, but each has its own fixture, so a table runs
 * only against the function it was written for.
 */
#include "ReplyRenderings.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

void printData(const ReplyData &data, std::ostream *out)
{
    *out << data[0] << ", " << data[1] << ", " << data[2] << ", " << data[3];
}

struct TextCase {
    ReplyData data;
    std::string expected;
};

// PrintToString quotes and escapes the expected text, so zero bytes and trailing blanks show up in
// a failure message.
void PrintTo(const TextCase &row, std::ostream *out)
{
    printData(row.data, out);
    *out << " -> " << testing::PrintToString(row.expected);
}

class DecimalListTest : public testing::TestWithParam<TextCase> {};

TEST_P(DecimalListTest, PutsABlankAfterEachValue)
{
    EXPECT_EQ(decimalList(GetParam().data), GetParam().expected);
}

const TextCase decimalListCases[] = {
    {{1, 2, 3, 4}, "1 2 3 4 "},
    {{57, 48, 0, 2}, "57 48 0 2 "},
    {{0, 0, 0, 0}, "0 0 0 0 "},
    {{4294967295, 256, 0, 2147483648}, "4294967295 256 0 2147483648 "},
};
INSTANTIATE_TEST_SUITE_P(Values, DecimalListTest, testing::ValuesIn(decimalListCases));

class HexadecimalWordTest : public testing::TestWithParam<TextCase> {};

TEST_P(HexadecimalWordTest, PutsD4First)
{
    EXPECT_EQ(hexadecimalWord(GetParam().data), GetParam().expected);
}

// Each value takes at least two digits but is not cut to a byte: 300 is 12C, so the row with 300
// in D1 reads 04, 03, 02, 12C and the word grows to nine digits.
const TextCase hexadecimalWordCases[] = {
    {{1, 2, 3, 4}, "04030201h"},
    {{0, 0, 0, 0}, "00000000h"},
    {{255, 0, 0, 0}, "000000FFh"},
    {{0, 0, 0, 171}, "AB000000h"},
    {{300, 2, 3, 4}, "04030212Ch"},
    {{256, 0, 0, 0}, "000000100h"},
    {{0, 0, 0, 4294967295}, "FFFFFFFF000000h"},
    {{4294967295, 4294967295, 4294967295, 4294967295}, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFh"},
};
INSTANTIATE_TEST_SUITE_P(Values, HexadecimalWordTest, testing::ValuesIn(hexadecimalWordCases));

class PackedDecimalTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(PackedDecimalTextTest, WritesGeneralNotationWithFifteenDigits)
{
    EXPECT_EQ(packedDecimalText(GetParam().data, "."), GetParam().expected);
}

// D1 to D3 hold the mantissa, low byte first, and D4 the decimal places: 57 + 48 * 256 is 12345,
// and two places make it 123.45. Bit 7 of D3 is the sign; bit 7 of D4 has no effect, so 130 counts
// as 2. A zero mantissa gives a plain 0, even with the sign set. The last rows mark where the
// notation changes: 0.0001 stays fixed, while 0.00001 becomes 1E-5.
const TextCase packedSignAndPlacesCases[] = {
    {{57, 48, 0, 2}, "123.45"},
    {{57, 48, 128, 2}, "-123.45"},
    {{57, 48, 0, 130}, "123.45"},
    {{255, 255, 127, 0}, "8388607"},
    {{255, 255, 255, 0}, "-8388607"},
    {{0, 0, 128, 3}, "0"},
    {{0, 0, 0, 0}, "0"},
    {{0, 0, 0, 127}, "0"},
    {{1, 0, 0, 0}, "1"},
    {{1, 0, 0, 4}, "0.0001"},
    {{1, 0, 0, 5}, "1E-5"},
    {{57, 48, 0, 9}, "1.2345E-5"},
    {{57, 48, 0, 8}, "0.00012345"},
};
INSTANTIATE_TEST_SUITE_P(SignAndPlaces, PackedDecimalTextTest,
                         testing::ValuesIn(packedSignAndPlacesCases));

// Only the low byte of each value counts.
const TextCase packedHighBitsCases[] = {
    {{0, 0, 257, 0}, "65536"},
    {{0xFFFFFF39, 0x1230, 0xAB00, 0x7702}, "123.45"},
    {{57, 48, 0x180, 2}, "-123.45"},
};
// 257 keeps only its low byte 1, worth 65536 in D3, and 0x180 keeps 0x80, the sign bit.
INSTANTIATE_TEST_SUITE_P(HighBits, PackedDecimalTextTest, testing::ValuesIn(packedHighBitsCases));

// Each division by ten rounds, and the text rounds first to 18 digits and
// then to 15; both show in the last digits.
const TextCase packedRoundingCases[] = {
    {{186, 3, 0, 18}, "9.54000000000001E-16"},
    {{255, 255, 127, 52}, "8.38860699999999E-46"},
    {{255, 255, 127, 54}, "8.38860699999999E-48"},
    {{111, 176, 238, 91}, "-7.254127E-85"},
};
// In the first row the mantissa is 186 + 3 * 256 = 954, so exact arithmetic would give 9.54E-16;
// the final 1 is the rounding these rows preserve.
INSTANTIATE_TEST_SUITE_P(Rounding, PackedDecimalTextTest, testing::ValuesIn(packedRoundingCases));

TEST(PackedDecimalText, UsesTheGivenSeparator)
{
    EXPECT_EQ(packedDecimalText({57, 48, 0, 2}, ","), "123,45");
    // The separator may be longer than one byte. The literal is split because the digits after it
    // would otherwise be read as part of the hexadecimal escape.
    EXPECT_EQ(packedDecimalText({57, 48, 0, 9}, "\xD9\xAB"), "1\xD9\xAB" "2345E-5");
}

class ReplyCharactersTest : public testing::TestWithParam<TextCase> {};

TEST_P(ReplyCharactersTest, KeepsFourLowBytes)
{
    EXPECT_EQ(replyCharacters(GetParam().data), GetParam().expected);
}

using namespace std::string_literals;

// The s suffix keeps the literal's full length, so a zero byte counts as a character and does not
// end the expected text. Higher bits are dropped, as 0x141 becomes 0x41, and bytes above 0x7F pass
// through unconverted.
const TextCase replyCharactersCases[] = {
    {{79, 75, 33, 32}, "OK! "},
    {{65, 0, 66, 67}, "A\0BC"s},
    {{0, 0, 0, 0}, "\0\0\0\0"s},
    {{0x141, 0xFF42, 0x12345643, 0x44}, "ABCD"},
    {{0x8A, 0x9A, 0xE8, 0xFF}, "\x8A\x9A\xE8\xFF"},
};
INSTANTIATE_TEST_SUITE_P(Values, ReplyCharactersTest, testing::ValuesIn(replyCharactersCases));

struct StatusCase {
    uint32_t statusRegister;
    const char *expected;
};

void PrintTo(const StatusCase &row, std::ostream *out)
{
    *out << row.statusRegister << " -> \"" << row.expected << '"';
}

class StatusRegisterTextTest : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusRegisterTextTest, IsHexadecimalWithSuffix)
{
    EXPECT_EQ(statusRegisterText(GetParam().statusRegister), GetParam().expected);
}

// Two digits are the minimum, not the limit: 5 is padded to 05, while 419 needs three and gives
// 1A3.
const StatusCase statusRegisterCases[] = {
    {5, "05h"},
    {0, "00h"},
    {419, "1A3h"},
    {4294967295, "FFFFFFFFh"},
};
INSTANTIATE_TEST_SUITE_P(Values, StatusRegisterTextTest, testing::ValuesIn(statusRegisterCases));

} // namespace
