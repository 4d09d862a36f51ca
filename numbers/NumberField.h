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
