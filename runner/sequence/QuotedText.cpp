#include "QuotedText.h"

std::string oneLine(std::string_view text)
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string line;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else if (byte < 0x20 || byte == 0x7F)
            line += std::string("\\x") + Digits[byte >> 4] + Digits[byte & 0xF];
        else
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
