/*
 * Decodes strictly, one code point per turn of the loop: the lead byte fixes the length, the first
 * payload bits and the lowest value that length may carry, and the range checks come last. The
 * first fault gives up the whole text, so a caller gets no partial list; an empty text gives an
 * empty list.
 */
#include "Utf8Decoding.h"

#include <cstdint>

namespace {

struct LeadByte {
    int continuationBytes;
    char32_t payload;
    char32_t smallestCodePoint;
};

std::optional<LeadByte> leadByte(uint8_t byte)
{
    if (byte < 0x80)
        return LeadByte{0, byte, 0};
    if ((byte & 0xE0) == 0xC0)
        return LeadByte{1, byte & 0x1Fu, 0x80};
    if ((byte & 0xF0) == 0xE0)
        return LeadByte{2, byte & 0x0Fu, 0x800};
    if ((byte & 0xF8) == 0xF0)
        return LeadByte{3, byte & 0x07u, 0x10000};
    return std::nullopt;
}

bool isContinuation(uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

bool isScalarValue(char32_t codePoint)
{
    return codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
}

} // namespace

std::optional<std::vector<char32_t>> utf8CodePoints(std::string_view text)
{
    std::vector<char32_t> codePoints;
    std::size_t index = 0;
    while (index < text.size()) {
        const auto lead = leadByte(static_cast<uint8_t>(text[index++]));
        // Checked before the inner loop, which then indexes without a bound of its own.
        if (!lead || text.size() - index < static_cast<std::size_t>(lead->continuationBytes))
            return std::nullopt;
        char32_t codePoint = lead->payload;
        for (int count = 0; count < lead->continuationBytes; ++count) {
            const auto byte = static_cast<uint8_t>(text[index++]);
            if (!isContinuation(byte))
                return std::nullopt;
            codePoint = codePoint << 6 | (byte & 0x3Fu);
        }
        // C0 80 decodes to 0, below the 0x80 its length requires; ED A0 80 decodes to D800, a
        // surrogate.
        if (codePoint < lead->smallestCodePoint || !isScalarValue(codePoint))
            return std::nullopt;
        codePoints.push_back(codePoint);
    }
    return codePoints;
}
