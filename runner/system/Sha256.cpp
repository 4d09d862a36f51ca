/*
 * Writes each digest byte high nibble first, so 0x3F becomes "3f".
 */
#include "Sha256.h"

std::string sha256Hex(std::string_view bytes)
{
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string hex;
    for (const uint8_t byte : sha256(bytes))
        hex += {Digits[byte >> 4], Digits[byte & 0xF]};
    return hex;
}
