// Writes arbitrary doubles in the general notation, and decodes arbitrary
// replies as packed decimal numbers, checking each text against what the
// notation allows and the decoded value against the packing.
// Input: the double in eight bytes little-endian, one byte each for the
// precision and the separator, then D1 to D4 in four bytes each.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "NotationChecks.h"
#include "NumberText.h"
#include "ReplyRenderings.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int mostSignificantDigits = 17;
constexpr int packedPrecision = 15;
constexpr int mostPackedPlaces = 127;

// The user's separator may be any character, so one of more than one byte
// (U+00B7, middle dot) is among those tried.
constexpr std::array<std::string_view, 3> separators{".", ",", "\xC2\xB7"};

std::string describedReply(const ReplyData &data)
{
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "reply %u, %u, %u, %u", data[0], data[1], data[2],
                  data[3]);
    return text.data();
}

uint32_t lowByte(uint32_t value)
{
    return value & 0xFF;
}

// The packing decoded by hand: a 23-bit mantissa from the low bytes of D1 to
// D3, the sign in bit 7 of D3, the count of places in bits 0-6 of D4.
uint32_t packedMantissa(const ReplyData &data)
{
    return (lowByte(data[2]) & 0x7F) << 16 | lowByte(data[1]) << 8 | lowByte(data[0]);
}

bool packedSign(const ReplyData &data)
{
    return lowByte(data[2]) & 0x80;
}

int packedPlaces(const ReplyData &data)
{
    return static_cast<int>(lowByte(data[3]) & 0x7F);
}

// One rounded division by ten for each place.
double packedValueByHand(const ReplyData &data)
{
    const double mantissa = packedMantissa(data);
    double value = packedSign(data) ? -mantissa : mantissa;
    for (int place = 0; place < packedPlaces(data); ++place)
        value /= 10;
    return value;
}

void checkPackedReal(const ReplyData &data, std::string_view separator)
{
    const auto detail = [&] { return describedReply(data); };
    const double value = DecodePackedReal(data);
    check(std::bit_cast<uint64_t>(value) == std::bit_cast<uint64_t>(packedValueByHand(data)),
          "the packed number is divided by ten once per place, from the low bytes only", detail);

    // Each division rounds by at most half a unit in the last place, so even
    // 127 of them keep the value this close to the exact decimal.
    const long double exact = packedMantissa(data) * std::pow(10.0L, -packedPlaces(data));
    const long double allowed = exact * (mostPackedPlaces + 1) * 0x1p-53L;
    check(std::fabs(std::fabs(static_cast<long double>(value)) - exact) <= allowed,
          "the packed number is close to its exact decimal", detail);

    const std::string text = packedDecimalText(data, separator);
    check(text.starts_with('-') == (packedSign(data) && packedMantissa(data) != 0),
          "the packed number's text is negative only for a set sign and a non-zero mantissa",
          [&] { return detail() + ", text \"" + text + "\""; });
    checkGeneralText(text, value, packedPrecision, separator);
}

void checkGeneralNotation(double value, int precision, std::string_view separator)
{
    const std::string text = NumberText::general(value, precision, separator);
    // Not-a-number and the infinities only have to come back without a crash.
    if (!std::isfinite(value))
        return;
    checkGeneralText(text, value, precision, separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const double value = input.real();
    const int precision = 1 + input.byte() % mostSignificantDigits;
    const std::string_view separator = separators[input.byte() % separators.size()];
    const ReplyData reply{input.word(), input.word(), input.word(), input.word()};

    checkGeneralNotation(value, precision, separator);
    checkPackedReal(reply, separator);
    return 0;
}
