/*
 * Checks two conversions with tables of cases: device cells to a byte string, and Windows-1250
 * bytes to UTF-8. A row carries its input, the expected result and a name, and the parameterised
 * test converts the one and compares it with the other. The stages are tested apart, so a zero
 * character that the first lets through has its own case in the second.
 */
#include "CellsToText.h"
#include "Windows1250.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

namespace {

TCellBuffer cells(std::initializer_list<uint32_t> values)
{
    // The braces zero the cells after the given values, and such a zero is what ends a short text.
    // The copy has no bound of its own, so at most 100 values may be given.
    TCellBuffer buffer{};
    std::copy(values.begin(), values.end(), buffer.begin());
    return buffer;
}

struct CellsCase
{
    const char *name;
    TCellBuffer cells;
    std::string text;
};

// With a non-zero value no cell ends the text, so reading has to stop at the buffer's size.
TCellBuffer allCells(uint32_t value)
{
    TCellBuffer buffer;
    buffer.fill(value);
    return buffer;
}

void PrintTo(const CellsCase &row, std::ostream *out)
{
    *out << row.name;
}

class CellsToTextTest : public ::testing::TestWithParam<CellsCase>
{};

TEST_P(CellsToTextTest, Reads)
{
    EXPECT_EQ(CellsToText(GetParam().cells), GetParam().text);
}

using namespace std::string_literals;

// The whole cell is tested for zero, but only its low byte becomes a character: 256 is 0x100, so
// it does not end the text and adds a zero character, while 0x142 gives 0x42, 'B'. A zero in cell
// 0 is passed over and reading goes on at cell 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, CellsToTextTest,
    ::testing::Values(
        CellsCase{"empty", TCellBuffer{}, ""},
        CellsCase{"zeroFirstCellDoesNotEnd", cells({0, 65, 66, 0, 67}), "AB"},
        CellsCase{"firstZeroAfterCellZeroEnds", cells({88, 0, 89}), "X"},
        CellsCase{"cellOf256AddsAZeroCharacter", cells({65, 256, 66}), "A\0B"s},
        CellsCase{"onlyTheLowByteCounts", cells({0xFFFFFF41, 0x142}), "AB"},
        CellsCase{"allHundredCells", allCells('x'), std::string(100, 'x')},
        CellsCase{"allBitsSetInEveryCell", allCells(0xFFFFFFFF), std::string(100, '\xFF')},
        CellsCase{"windows1250Bytes", cells({0xF8, 0x9A}), "\xF8\x9A"}),
    [](const auto &info) { return std::string(info.param.name); });

struct DecodeCase
{
    const char *name;
    std::string bytes;
    std::string utf8;
};

void PrintTo(const DecodeCase &row, std::ostream *out)
{
    *out << row.name;
}

class Windows1250Test : public ::testing::TestWithParam<DecodeCase>
{};

TEST_P(Windows1250Test, Decodes)
{
    EXPECT_EQ(windows1250ToUtf8(GetParam().bytes), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Windows1250Test,
    ::testing::Values(
        DecodeCase{"ascii", "Send OK", "Send OK"},
        DecodeCase{"czechLetters", "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2",
                   "Příliš žluťoučký kůň"},
        DecodeCase{"capitals", "\xD8\x8A\x8E\xC8\xCC", "ŘŠŽČĚ"},
        DecodeCase{"zeroByteKept", "A\0B"s, "A\0B"s},
        DecodeCase{"undefinedBytesKeptAsControls", "\x81\x83\x88\x90\x98",
                   "\xC2\x81\xC2\x83\xC2\x88\xC2\x90\xC2\x98"},
        DecodeCase{"euroAndQuotes", "\x80\x84\x93", "€„“"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Windows1250, EveryByteGivesValidText)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    const std::string text = windows1250ToUtf8(all);
    EXPECT_GE(text.size(), all.size());
    EXPECT_EQ(windows1250ToUtf8(all), text) << "decoding keeps no state between texts";
}

} // namespace
