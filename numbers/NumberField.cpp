#include "NumberField.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

// The magnitude DIGITS write in BASE, none when it goes beyond 64 bits;
// no value when they are not digits alone. The parser takes no sign for an
// unsigned number, so a sign after a prefix or a second sign is refused.
std::optional<std::optional<uint64_t>> wholeDigits(std::string_view digits, int base)
{
    uint64_t value = 0;
    const char *end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    if (stop != end)
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return std::optional<uint64_t>();
    if (error != std::errc())
        return std::nullopt;
    return std::optional<uint64_t>(value);
}

std::optional<std::string_view> afterHexadecimalPrefix(std::string_view text)
{
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix))
            return text.substr(prefix.size());
    }
    return std::nullopt;
}

std::optional<WrittenNumber> readAsciiNumber(std::string_view text)
{
    const auto firstNonBlank = text.find_first_not_of(' ');
    text.remove_prefix(std::min(firstNonBlank, text.size()));
    WrittenNumber number;
    if (const auto digits = afterHexadecimalPrefix(text)) {
        number.hexadecimal = true;
        text = *digits;
    } else {
        number.negative = text.starts_with('-');
        if (number.negative || text.starts_with('+'))
            text.remove_prefix(1);
    }
    const auto magnitude = wholeDigits(text, number.hexadecimal ? 16 : 10);
    if (!magnitude)
        return std::nullopt;
    number.magnitude = *magnitude;
    return number;
}

} // namespace

// A byte of 0x80 or more belongs to a character beyond ASCII, which the rule
// never accepts, so the UTF-8 text needs no decoding.
std::optional<WrittenNumber> readWrittenNumber(std::string_view utf8)
{
    if (std::any_of(utf8.begin(), utf8.end(), [](char byte) { return (byte & 0x80) != 0; }))
        return std::nullopt;
    return readAsciiNumber(utf8);
}

// Eight hexadecimal digits fill 32 bits exactly; a decimal's range covers
// -2147483648 too.
std::optional<uint32_t> readNumberField(std::string_view utf8)
{
    const auto number = readWrittenNumber(utf8);
    if (!number || !number->magnitude)
        return std::nullopt;
    const uint64_t magnitude = *number->magnitude;
    constexpr uint64_t largestPositive = std::numeric_limits<int32_t>::max();
    const uint64_t largest = number->hexadecimal ? std::numeric_limits<uint32_t>::max()
                             : number->negative  ? largestPositive + 1
                                                 : largestPositive;
    if (magnitude > largest)
        return std::nullopt;
    return static_cast<uint32_t>(number->negative ? 0 - magnitude : magnitude);
}
