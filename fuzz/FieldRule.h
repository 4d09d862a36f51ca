#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The number-field rule written out a second time, character by character,
// as the reference that readNumberField is compared against: leading blanks
// (character 32 only), then a signed decimal within the 32-bit signed range,
// or "$", "x", "X", "0x", "0X" and at most 8 significant hexadecimal digits;
// nothing after the digits. The value is the 32-bit pattern.
std::optional<uint32_t> fieldValueByRule(std::u16string_view text);
