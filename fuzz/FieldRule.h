#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The number-field rule written out a second time, reading the UTF-8 text
// byte by byte, as the reference that readNumberField is compared against:
// leading blanks (byte 32 only), then a signed decimal within the 32-bit
// signed range, or "$", "x", "X", "0x", "0X" and at most 8 significant
// hexadecimal digits; nothing after the digits. The value is the 32-bit
// pattern. Every byte the rule accepts is ASCII, so no byte of a character
// beyond ASCII is ever accepted.
std::optional<uint32_t> fieldValueByRule(std::string_view text);
