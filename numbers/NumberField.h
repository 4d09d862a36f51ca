#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads what the user typed into a number field: leading blanks, then either
// a signed decimal within the 32-bit signed range or one of the prefixes
// "$", "x", "X", "0x", "0X" with at most 8 significant hexadecimal digits,
// and nothing after the digits. The value is the 32-bit pattern, so -1 and
// $FFFFFFFF both read as 4294967295. No value means an input error.
std::optional<uint32_t> readNumberField(std::string_view utf8);

// A number written the way the number field takes one, at any size.
struct WrittenNumber
{
    bool hexadecimal = false;
    bool negative = false;
    // None when the digits go beyond 64 bits.
    std::optional<uint64_t> magnitude;
};

// TEXT read by the number field's writing alone: leading blanks, a sign or
// a hexadecimal prefix, and digits to the end, without the field's range.
// No value when TEXT is not written that way. readNumberField is this
// reading within the field's range, so that a program reading wider numbers
// refuses and accepts the same writings.
std::optional<WrittenNumber> readWrittenNumber(std::string_view utf8);
