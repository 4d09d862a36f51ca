#include "NumberField.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

template <typename Integer>
std::optional<Integer> wholeTextAs(std::string_view text, int base)
{
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Eight hexadecimal digits fill 32 bits exactly, so a ninth significant
// digit is what makes the parser report the value as out of range.
std::optional<uint32_t> hexadecimalDigits(std::string_view digits)
{
    return wholeTextAs<uint32_t>(digits, 16);
}

// The magnitude is read without its sign, as the parser would otherwise take
// a second sign after "+"; the range check then covers -2147483648 too.
std::optional<uint32_t> signedDecimal(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    constexpr uint64_t largestPositive = std::numeric_limits<int32_t>::max();
    const uint64_t largestMagnitude = negative ? largestPositive + 1 : largestPositive;
    const auto magnitude = wholeTextAs<uint64_t>(text, 10);
    if (!magnitude || *magnitude > largestMagnitude)
        return std::nullopt;
    return static_cast<uint32_t>(negative ? 0 - *magnitude : *magnitude);
}

std::optional<std::string_view> afterHexadecimalPrefix(std::string_view text)
{
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix))
            return text.substr(prefix.size());
    }
    return std::nullopt;
}

std::optional<uint32_t> readAsciiField(std::string_view text)
{
    const auto firstNonBlank = text.find_first_not_of(' ');
    text.remove_prefix(std::min(firstNonBlank, text.size()));
    if (const auto digits = afterHexadecimalPrefix(text))
        return hexadecimalDigits(*digits);
    return signedDecimal(text);
}

} // namespace

// A byte of 0x80 or more belongs to a character beyond ASCII, which the rule
// never accepts, so the UTF-8 text needs no decoding.
std::optional<uint32_t> readNumberField(std::string_view utf8)
{
    if (std::any_of(utf8.begin(), utf8.end(), [](char byte) { return (byte & 0x80) != 0; }))
        return std::nullopt;
    return readAsciiField(utf8);
}
