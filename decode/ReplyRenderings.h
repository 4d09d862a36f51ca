#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The four data values of a reply, D1 to D4.
using ReplyData = std::array<uint32_t, 4>;

// "57 48 0 2 ": each value's unsigned decimal text followed by one blank.
std::string decimalList(const ReplyData &data);

// D4, D3, D2, D1 in hexadecimal, then "h": 1, 2, 3, 4 -> "04030201h".
std::string hexadecimalWord(const ReplyData &data);

// The packed decimal number held in the low bytes of D1 to D4: a 23-bit
// mantissa in D1..D3, the sign in bit 7 of D3, the count of decimal places in
// bits 0-6 of D4. One rounded division by ten per decimal place.
double DecodePackedReal(const ReplyData &data);

// DecodePackedReal in general notation with 15 significant digits.
std::string packedDecimalText(const ReplyData &data, std::string_view separator);

// The low bytes of D1 to D4 as four Windows-1250 bytes; zero bytes are kept.
std::string replyCharacters(const ReplyData &data);

// "05h", "1A3h".
std::string statusRegisterText(uint32_t statusRegister);
