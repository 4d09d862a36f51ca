#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Texts of numbers as the tool shows them. Results are UTF-8; the decimal
// separator is passed in (the user's locale decides it).
namespace NumberText {

// 4294967295 when all bits are set; no sign, no leading zeros, no grouping.
std::string unsignedDecimal(uint32_t value);

// Upper-case hexadecimal digits, at least two, no prefix: 5 -> "05", 419 -> "1A3".
std::string hexadecimal(uint32_t value);

// General notation with the given number of significant digits:
// 123.45, 0.0001, 1E-5, 1.235E4, "0" for zero of either sign.
std::string general(double value, int precision, std::string_view separator);

// Fixed notation of the exact quotient hundredths / 100, without passing
// through a binary floating-point value: `decimals` decimals and at most
// `precision` significant digits, 10005 -> "100.10" at precision 4 with 2
// decimals; general notation when the integer part needs more digits.
std::string fixedHundredths(uint32_t hundredths, int precision, int decimals,
                            std::string_view separator);

} // namespace NumberText
