// Reads arbitrary bytes as the UTF-8 text of a number field and compares the
// result with the rule written out by hand; then writes a 32-bit value taken
// from the input in every accepted notation, and a few near misses, and reads
// them back.
// Input: a mode byte (bit 1: "+" on positive decimals), the value in four
// bytes little-endian, a byte for the blanks and zeros written in front, then
// the text, handed over byte for byte, whether or not it is valid UTF-8.
#include "FieldRule.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "NumberField.h"

#include <array>
#include <bit>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace {

std::string described(std::string_view text)
{
    std::string description = "text \"";
    for (const char byte : text) {
        if (byte >= 0x20 && byte < 0x7F) {
            description.push_back(byte);
        } else {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\x%02X",
                          unsigned{static_cast<unsigned char>(byte)});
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

void expectReads(const std::string &text, uint32_t expected)
{
    check(readNumberField(text) == expected, "a written value reads back as its bit pattern",
          [&] { return described(text) + ", expected " + describedValue(expected); });
}

void expectUnreadable(const std::string &text)
{
    check(!readNumberField(text).has_value(), "the text is an input error",
          [&] { return described(text); });
}

// The bytes are handed over as they are: any byte of 0x80 or more belongs to
// a character beyond ASCII, which the rule never accepts, so arbitrary bytes,
// invalid UTF-8 among them, reach every text the reader can tell apart.
std::string_view fieldTextFrom(std::span<const uint8_t> bytes)
{
    return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

void checkArbitraryText(std::string_view text)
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
    checkArbitraryText(fieldTextFrom(input.rest()));

    const std::string blanks(padding % 4, ' ');
    const std::string zeros(padding / 4 % 16, '0');
    checkSignedDecimals(pattern, blanks, zeros, mode & 2);
    checkHexadecimals(pattern, blanks, zeros);
    return 0;
}
