/*
 * Escapes the text byte by byte in one pass. Bytes of multi-byte characters are 0x80 or above, so
 * they match no case of the switch and are copied as they stand, apart from the sequences for
 * U+FFFE and U+FFFF.
 */
#include "XmlText.h"

#include <array>

namespace {

std::string unrepresentable(unsigned codePoint)
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string text = "\\u";
    // Four digits, highest first: 0x1F gives 001F.
    for (int shift = 12; shift >= 0; shift -= 4)
        text += Digits[(codePoint >> shift) & 0xF];
    return text;
}

} // namespace

std::string xmlEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        // Here continue moves on to the next byte, past the checks below the switch.
        case '&': escaped += "&amp;"; continue;
        case '<': escaped += "&lt;"; continue;
        case '>': escaped += "&gt;"; continue;
        case '"': escaped += "&quot;"; continue;
        case '\'': escaped += "&apos;"; continue;
        case '\t': escaped += "&#9;"; continue;
        case '\n': escaped += "&#10;"; continue;
        case '\r': escaped += "&#13;"; continue;
        default: break;
        }
        if (byte < 0x20) {
            escaped += unrepresentable(byte);
        } else if (byte == 0xEF && text.substr(i, 2) == "\xEF\xBF" && i + 2 < text.size()
                   && (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
            escaped += unrepresentable(text[i + 2] == '\xBE' ? 0xFFFE : 0xFFFF);
            // Together with the loop's own step this passes all three bytes of the sequence.
            i += 2;
        } else {
            escaped += text[i];
        }
    }
    return escaped;
}
