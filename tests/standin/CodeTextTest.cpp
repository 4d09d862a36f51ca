/*
 * Checks the error texts that the simulated library writes for its codes, one byte to a 32-bit
 * cell. textCells() fetches the raw cells, textBytes() narrows them to a byte string, and
 * utf8Text() converts that for comparison with the literals here. Checks of terminator and cell
 * range use the raw cells, since narrowing would hide a value above 255.
 */
#include "Morv2744.h"
#include "StandinCodes.h"
#include "TCellBuffer.h"
#include "Windows1250.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace standin;

namespace {

constexpr uint32_t notText = 0xFFFFFFFF;

// Prefilled with a value no text byte can have, so a missing terminator shows.
TCellBuffer textCells(uint32_t code)
{
    TCellBuffer cells;
    cells.fill(notText);
    EXPECT_EQ(MORV2744_Error(code, cells.data()), Success);
    return cells;
}

// Stops at the first zero cell or, when there is none, at the buffer's end, so it never reads past
// the cells.
std::string textBytes(const TCellBuffer &cells)
{
    std::string bytes;
    for (auto cell = cells.begin(); cell != cells.end() && *cell != 0; ++cell)
        bytes.push_back(static_cast<char>(*cell));
    return bytes;
}

// The five bytes to which Windows-1250 gives no character.
bool hasUndefinedByte(const std::string &bytes)
{
    return bytes.find_first_of("\x81\x83\x88\x90\x98") != std::string::npos;
}

std::string utf8Text(uint32_t code)
{
    return windows1250ToUtf8(textBytes(textCells(code)));
}

// Kept by hand: a new code gets its check for a distinct text only once it is added here.
std::vector<uint32_t> knownCodes()
{
    return {Success, SessionAlreadyOpen, NullPointer, SetConfigWrongHandle,
            GetConfigWrongHandle, SendWrongHandle, DoneWrongHandle, BaudUnsupported,
            TimeoutOutOfRange, RepetitionsOutOfRange, SendNoReply, NoReply};
}

// Every known number and its neighbours, and far-off unknown ones.
std::vector<uint32_t> codesToTry()
{
    std::vector<uint32_t> codes{1000, 65535, 0x80000000, 0xFFFFFFFF};
    for (uint32_t code = 0; code <= 300; ++code)
        codes.push_back(code);
    return codes;
}

} // namespace

TEST(CodeText, EveryCodeHasATerminatedWindows1250Text)
{
    for (const uint32_t code : codesToTry()) {
        SCOPED_TRACE("code " + std::to_string(code));
        const TCellBuffer cells = textCells(code);
        const auto terminator = std::ranges::find(cells, 0u);
        ASSERT_NE(terminator, cells.end());
        // A terminator in the first cell would mean an empty text.
        ASSERT_NE(terminator, cells.begin());
        const auto isByte = [](uint32_t cell) { return cell < 256; };
        EXPECT_TRUE(std::all_of(cells.begin(), terminator, isByte));
        EXPECT_FALSE(hasUndefinedByte(textBytes(cells)));
    }
}

TEST(CodeText, KnownCodesHaveDistinctTexts)
{
    std::set<std::string> texts;
    for (const uint32_t code : knownCodes())
        texts.insert(utf8Text(code));
    // 12345 stands for the unknown codes, whose text must differ from the known ones too. Equal
    // texts collapse in the set, so twelve known codes must leave thirteen entries.
    texts.insert(utf8Text(12345));
    EXPECT_EQ(texts.size(), knownCodes().size() + 1);
}

TEST(CodeText, TextsAreCzechWithDiacritics)
{
    const std::vector<std::pair<uint32_t, std::string>> expected{
        {Success, "Funkce proběhla úspěšně"},
        {NoReply, "Odpověď nepřišla ani po všech opakováních"},
        {TimeoutOutOfRange, "Časový limit mimo rozsah 1 až 65535 ms"},
        {12345, "Neznámý kód chyby"},
    };
    for (const auto &[code, text] : expected)
        EXPECT_EQ(utf8Text(code), text) << "code " << code;
}

TEST(CodeText, DiacriticsAreSingleWindows1250Bytes)
{
    // In UTF-8 these letters would take two bytes each, C4 9B and C5 A1, and neither byte sought
    // here would occur.
    const std::string bytes = textBytes(textCells(Success));
    EXPECT_NE(bytes.find('\xEC'), std::string::npos) << "e with caron";
    EXPECT_NE(bytes.find('\x9A'), std::string::npos) << "s with caron";
}
