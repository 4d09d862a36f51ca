// Reads arbitrary UTF-16 text as a number field and compares it with the rule
// written out by hand; then writes a 32-bit value taken from the input in
// every accepted notation, and a few near misses, and reads them back.
// Input: a mode byte (bit 0: how the text is built, bit 1: "+" on positive
// decimals), the value in four bytes little-endian, a byte for the blanks and
// zeros written in front, then the text.
#include "FieldRule.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "NumberField.h"

#include <array>
#include <bit>
#include <cstdio>
#include <string>

namespace {

std::u16string widened(std::string_view ascii)
{
    return {ascii.begin(), ascii.end()};
}

std::string described(std::u16string_view text)
{
    std::string description = "text \"";
    for (const char16_t character : text) {
        if (character >= 0x20 && character < 0x7F) {
            description.push_back(static_cast<char>(character));
        } else {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\u%04X", unsigned{character});
            description += escape.data();
        }
    }
    return description + "\"";
}

std::string describedValue(uint32_t value)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "value %u (0x%08X)", value, value);
    return text.data();
}

void expectReads(std::string_view ascii, uint32_t expected)
{
    const std::u16string text = widened(ascii);
    check(readNumberField(text) == expected, "a written value reads back as its bit pattern",
          [&] { return described(text) + ", expected " + describedValue(expected); });
}

void expectUnreadable(std::string_view ascii)
{
    const std::u16string text = widened(ascii);
    check(!readNumberField(text).has_value(), "the text is an input error",
          [&] { return described(text); });
}

// Even bytes of the mode give one character per byte, which stays where the
// rule's characters are; odd give one per byte pair, reaching every UTF-16
// code unit, surrogates included.
std::u16string fieldTextFrom(uint8_t mode, std::span<const uint8_t> bytes)
{
    std::u16string text;
    if (mode % 2 == 0) {
        text.assign(bytes.begin(), bytes.end());
        return text;
    }
    for (std::size_t index = 0; index + 1 < bytes.size(); index += 2)
        text.push_back(static_cast<char16_t>(bytes[index] | bytes[index + 1] << 8));
    return text;
}

void checkArbitraryText(std::u16string_view text)
{
    const auto value = readNumberField(text);
    const auto expected = fieldValueByRule(text);
    check(value == expected, "readNumberField follows the rule", [&] {
        return described(text) + ", read " + (value ? describedValue(*value) : "input error") +
               ", by the rule " + (expected ? describedValue(*expected) : "input error");
    });
}

std::string signedDecimalText(int64_t value, const std::string &zerosAfterSign, bool plusSign)
{
    std::array<char, 32> digits{};
    const auto magnitude = static_cast<long long>(value < 0 ? -value : value);
    std::snprintf(digits.data(), digits.size(), "%lld", magnitude);
    const std::string sign = value < 0 ? "-" : plusSign ? "+" : "";
    return sign + zerosAfterSign + digits.data();
}

void checkSignedDecimals(uint32_t pattern, const std::string &blanks, const std::string &zeros,
                         bool plusSign)
{
    const int64_t value = std::bit_cast<int32_t>(pattern);
    const std::string text = blanks + signedDecimalText(value, zeros, plusSign && value >= 0);
    expectReads(text, pattern);
    expectUnreadable(text + " ");
    expectUnreadable("\t" + text);

    const int64_t beyondRange = value < 0 ? value - 2147483649LL : value + 2147483648LL;
    expectUnreadable(blanks + signedDecimalText(beyondRange, zeros, plusSign));

    // Just past either end of the range, where an off-by-one would show.
    const int64_t overshoot = pattern % 4096;
    expectUnreadable(blanks + signedDecimalText(2147483648LL + overshoot, zeros, plusSign));
    expectUnreadable(blanks + signedDecimalText(-2147483649LL - overshoot, zeros, plusSign));
    expectUnreadable(blanks + (plusSign ? "+" : "-"));
}

void checkHexadecimals(uint32_t pattern, const std::string &blanks, const std::string &zeros)
{
    constexpr std::array prefixes{"$", "x", "X", "0x", "0X"};
    constexpr std::array formats{"%x", "%X", "%08x", "%08X"};
    for (const std::string prefix : prefixes) {
        for (const char *format : formats) {
            std::array<char, 16> digits{};
            std::snprintf(digits.data(), digits.size(), format, pattern);
            const std::string text = blanks + prefix + zeros + digits.data();
            expectReads(text, pattern);
            expectUnreadable(text + " ");
            expectUnreadable("-" + prefix + digits.data());
            std::snprintf(digits.data(), digits.size(), "1%08X", pattern);
            expectUnreadable(blanks + prefix + zeros + digits.data());
        }
        expectUnreadable(blanks + prefix);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const uint8_t mode = input.byte();
    const uint32_t pattern = input.word();
    const uint8_t padding = input.byte();
    checkArbitraryText(fieldTextFrom(mode, input.rest()));

    const std::string blanks(padding % 4, ' ');
    const std::string zeros(padding / 4 % 16, '0');
    checkSignedDecimals(pattern, blanks, zeros, mode & 2);
    checkHexadecimals(pattern, blanks, zeros);
    return 0;
}
