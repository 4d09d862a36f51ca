/*
 * Reads a field text in one pass: blanks are skipped, then a prefix decides between the
 * hexadecimal and the signed decimal reader, with no way back from one to the other. Either reader
 * refuses the whole text at the first byte that is not a digit, which is also how trailing blanks
 * are refused.
 */
#include "FieldRule.h"

#include <array>

namespace {

constexpr int64_t smallestSigned = -2147483648LL;
constexpr int64_t largestSigned = 2147483647LL;
constexpr int mostSignificantHexDigits = 8;

std::optional<int> decimalDigitValue(char byte)
{
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    return std::nullopt;
}

std::optional<int> hexDigitValue(char byte)
{
    if (auto decimal = decimalDigitValue(byte))
        return decimal;
    if (byte >= 'a' && byte <= 'f')
        return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    return std::nullopt;
}

std::optional<uint32_t> hexPattern(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    uint32_t value = 0;
    int significant = 0;
    for (const char byte : digits) {
        const auto digit = hexDigitValue(byte);
        if (!digit)
            return std::nullopt;
        // Leading zeros are not counted, so "$000000001" is read as 1, while a ninth significant
        // digit is refused before the shift could push the top digit out.
        if (significant > 0 || *digit != 0)
            ++significant;
        if (significant > mostSignificantHexDigits)
            return std::nullopt;
        value = value * 16 + static_cast<uint32_t>(*digit);
    }
    return value;
}

// The magnitude stops growing once it is past the range, so a long run of
// digits cannot overflow the accumulator.
std::optional<uint32_t> signedDecimalPattern(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    int64_t magnitude = 0;
    for (const char byte : text) {
        const auto digit = decimalDigitValue(byte);
        if (!digit)
            return std::nullopt;
        // The + 1 lets 2147483648 still take a digit; without it "-21474836480" would stay at that
        // magnitude and pass as the smallest value.
        if (magnitude <= largestSigned + 1)
            magnitude = magnitude * 10 + *digit;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < smallestSigned || value > largestSigned)
        return std::nullopt;
    // Negative values keep their two's complement bits: -1 gives 0xFFFFFFFF.
    return static_cast<uint32_t>(static_cast<int32_t>(value));
}

} // namespace

std::optional<uint32_t> fieldValueByRule(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    // None of these begins another, so their order does not matter.
    constexpr std::array<std::string_view, 5> prefixes{"$", "x", "X", "0x", "0X"};
    for (const auto prefix : prefixes) {
        if (text.starts_with(prefix))
            return hexPattern(text.substr(prefix.size()));
    }
    return signedDecimalPattern(text);
}
