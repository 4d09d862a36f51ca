#include "Utf8Text.h"

#include <cstdint>
#include <cstring>

namespace {

// The bytes of a well-formed sequence that LEAD begins (Unicode's table 3-7),
// and the range its second byte must be in; none for a byte that begins none.
struct Sequence
{
    std::size_t length;
    unsigned char secondMin;
    unsigned char secondMax;
};

constexpr Sequence sequenceOf(unsigned char lead)
{
    if (lead < 0x80)
        return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

} // namespace

Utf8Part utf8PartAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const Sequence sequence = sequenceOf(byte(at));
    if (sequence.length <= 1)
        return {1, sequence.length == 1};
    for (std::size_t taken = 1; taken < sequence.length; ++taken) {
        const std::size_t i = at + taken;
        const unsigned char min = taken == 1 ? sequence.secondMin : 0x80;
        const unsigned char max = taken == 1 ? sequence.secondMax : 0xBF;
        if (i >= text.size() || byte(i) < min || byte(i) > max)
            return {taken, false};
    }
    return {sequence.length, true};
}

bool isValidUtf8(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        // Eight bytes of ASCII at a time, as most texts are.
        uint64_t word;
        if (text.size() - at >= sizeof word) {
            std::memcpy(&word, text.data() + at, sizeof word);
            if ((word & 0x8080808080808080) == 0) {
                at += sizeof word;
                continue;
            }
        }
        const Utf8Part part = utf8PartAt(text, at);
        if (!part.whole)
            return false;
        at += part.length;
    }
    return true;
}

std::string validUtf8(std::string_view text)
{
    if (isValidUtf8(text))
        return std::string(text);
    std::string valid;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Part part = utf8PartAt(text, at);
        valid += part.whole ? text.substr(at, part.length) : "\xEF\xBF\xBD";
        at += part.length;
    }
    return valid;
}
