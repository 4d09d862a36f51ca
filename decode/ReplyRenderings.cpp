/*
 * Renders the four values of a device reply, and its status register, as text. Each function works
 * from its arguments alone and keeps no state; packedDecimalText formats the number that
 * DecodePackedReal computes. The packed number and the characters use just the low byte of each
 * value, while the decimal and hexadecimal forms use all 32 bits.
 */
#include "ReplyRenderings.h"

#include "NumberText.h"

namespace {

uint8_t lowByte(uint32_t value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

} // namespace

std::string decimalList(const ReplyData &data)
{
    std::string text;
    for (const uint32_t value : data)
        text += NumberText::unsignedDecimal(value) + " ";
    return text;
}

std::string hexadecimalWord(const ReplyData &data)
{
    std::string text;
    for (auto value = data.rbegin(); value != data.rend(); ++value)
        text += NumberText::hexadecimal(*value);
    return text + "h";
}

double DecodePackedReal(const ReplyData &data)
{
    const uint8_t a = lowByte(data[0]);
    const uint8_t b = lowByte(data[1]);
    const uint8_t c = lowByte(data[2]);
    const uint8_t d = lowByte(data[3]);

    // Masking c with 127 keeps the sign bit out of the mantissa. For 57, 48, 0, 2 this gives 48 *
    // 256 + 57 = 12345, and two divisions by ten then make 123.45.
    double m = ((c & 127) * 256 + b) * 256 + a;
    if (c >= 128)
        m = -m;
    // Each division rounds on its own; dividing once by a power of ten would
    // give different last digits.
    for (int place = 0; place < (d & 127); ++place)
        m = m / 10.0;
    return m;
}

std::string packedDecimalText(const ReplyData &data, std::string_view separator)
{
    return NumberText::general(DecodePackedReal(data), 15, separator);
}

std::string replyCharacters(const ReplyData &data)
{
    std::string text;
    for (const uint32_t value : data)
        text.push_back(static_cast<char>(lowByte(value)));
    return text;
}

std::string statusRegisterText(uint32_t statusRegister)
{
    return NumberText::hexadecimal(statusRegister) + "h";
}
