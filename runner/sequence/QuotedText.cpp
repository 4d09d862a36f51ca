/*
 * Rewrites text byte by byte so that it stays on one line. Backslashes and double quotes pass
 * through unchanged, so the result is for reading, not for parsing back.
 */
#include "QuotedText.h"

std::string oneLine(std::string_view text)
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string line;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        // Zero past the end, so a final 0xC2 fails the range test below and is copied as it is.
        const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else if (byte < 0x20 || byte == 0x7F)
            line += std::string("\\x") + Digits[byte >> 4] + Digits[byte & 0xF];
        // U+0080 to U+009F, which a terminal may take as controls too (U+009B
        // begins an escape sequence as ESC [ does).
        else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            line += std::string("\\u00") + Digits[next >> 4] + Digits[next & 0xF];
            ++at;
        } else
            line += c;
    }
    return line;
}

std::string quoted(std::string_view text)
{
    std::string quoted(1, '"');
    quoted += oneLine(text);
    return quoted + '"';
}
