// Turns arbitrary cell buffers into library texts and compares them with the
// cells-to-text rule written out by hand; then decodes each text from
// Windows-1250 and checks the UTF-8 it gives.
// Input: a byte for the width of a cell (1 to 4 bytes), then the cells,
// each little-endian.
#include "CellsToText.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "Utf8Decoding.h"
#include "Windows1250.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace {

// The bytes Windows-1250 leaves undefined; they decode to the control
// characters of the same value.
constexpr std::array<unsigned char, 5> undefinedBytes{0x81, 0x83, 0x88, 0x90, 0x98};

std::string described(const std::string &bytes)
{
    std::string description = "bytes";
    for (const char byte : bytes)
        description += " " + std::to_string(static_cast<unsigned char>(byte));
    return description;
}

// The first byte picks how many input bytes make one cell, 1 to 4, so that
// zero cells, cells of 256 and full 32-bit cells all turn up. Missing bytes
// and cells are zero.
std::unique_ptr<TCellBuffer> cellsFrom(FuzzInput &input)
{
    // On the heap and exactly 100 cells long, so a read past the last cell
    // is caught by the address sanitizer.
    auto cells = std::make_unique<TCellBuffer>();
    const int bytesPerCell = 1 + input.byte() % 4;
    for (uint32_t &cell : *cells) {
        for (int byte = 0; byte < bytesPerCell; ++byte)
            cell |= uint32_t{input.byte()} << (8 * byte);
    }
    return cells;
}

// Cell 0 adds its character when it is not zero but never ends the text;
// from cell 1 on the first zero cell does.
std::string textByRule(const TCellBuffer &cells)
{
    std::string text;
    if (cells[0] != 0)
        text.push_back(static_cast<char>(cells[0] % 256));
    for (std::size_t index = 1; index < cells.size() && cells[index] != 0; ++index)
        text.push_back(static_cast<char>(cells[index] % 256));
    return text;
}

bool decodedLike(unsigned char byte, char32_t codePoint)
{
    if (byte < 0x80 || std::ranges::find(undefinedBytes, byte) != undefinedBytes.end())
        return codePoint == byte;
    return codePoint >= 0x80;
}

void checkDecoding(const std::string &bytes)
{
    const auto codePoints = utf8CodePoints(windows1250ToUtf8(bytes));
    check(codePoints.has_value(), "a decoded text is valid UTF-8",
          [&] { return described(bytes); });
    check(codePoints->size() == bytes.size(), "every byte decodes to one character",
          [&] { return described(bytes); });
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        check(decodedLike(static_cast<unsigned char>(bytes[index]), (*codePoints)[index]),
              "ASCII and undefined bytes keep their value, the others leave ASCII",
              [&] { return described(bytes) + " at " + std::to_string(index); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const auto cells = cellsFrom(input);
    const std::string text = CellsToText(*cells);
    check(text.size() <= cells->size(), "a text has at most one character per cell",
          [&] { return described(text); });
    check(text == textByRule(*cells), "CellsToText follows the rule",
          [&] { return described(text) + ", by the rule " + described(textByRule(*cells)); });
    checkDecoding(text);
    return 0;
}
