/*
 * Lays numbers out as text in two stages: DecimalDigits supplies and rounds the digits, then the
 * form functions only place separator, zeros and exponent. general() first answers not-a-number
 * and infinities, then generalText rounds and picks positional or scientific form.
 * fixedHundredths() goes through fixedText, which turns to generalText when the integer part
 * outgrows the precision. The unsigned decimal and hexadecimal texts bypass this and come straight
 * from digitsInBase.
 */
#include "NumberText.h"

#include "DecimalDigits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

std::string digitsInBase(uint32_t value, int base)
{
    std::array<char, 16> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value, base);
    return {text.data(), written.ptr};
}

// Not-a-number and infinities have no digits to round; they get a fixed text.
std::optional<std::string> textOfNonFinite(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    return std::nullopt;
}

// A negative count gives no zeros, so callers can pass a plain difference or a negated exponent
// unchecked.
std::string zeros(int count)
{
    return std::string(static_cast<std::size_t>(std::max(count, 0)), '0');
}

// The first `count` digits, padded with zeros when there are fewer.
std::string leadingDigits(const std::string &digits, int count)
{
    const auto available = std::min(digits.size(), static_cast<std::size_t>(count));
    return digits.substr(0, available) + zeros(count - static_cast<int>(available));
}

std::string digitsAfter(const std::string &digits, int count)
{
    return count < static_cast<int>(digits.size()) ? digits.substr(static_cast<std::size_t>(count))
                                                  : std::string();
}

// The exponent is the number of digits before the separator: "12345" with 3 gives 123.45, "12"
// with 5 gives 12000, and "1" with -3 gives 0.0001. The sign is left to the caller.
std::string positionalForm(const DecimalDigits &number, std::string_view separator)
{
    if (number.exponent <= 0) {
        std::string text = "0";
        text.append(separator);
        text += zeros(-number.exponent);
        text += number.digits;
        return text;
    }
    std::string text = leadingDigits(number.digits, number.exponent);
    const std::string fraction = digitsAfter(number.digits, number.exponent);
    if (!fraction.empty()) {
        text.append(separator);
        text += fraction;
    }
    return text;
}

// Needs at least one digit, so zero must be handled before. The exponent drops by one because one
// digit moves ahead of the separator: "1235" with exponent 5 gives 1.235E4.
std::string scientificForm(const DecimalDigits &number, std::string_view separator)
{
    std::string text(1, number.digits.front());
    if (number.digits.size() > 1) {
        text.append(separator);
        text += number.digits.substr(1);
    }
    text += 'E';
    text += std::to_string(number.exponent - 1);
    return text;
}

std::string generalText(const DecimalDigits &exact, int precision, std::string_view separator)
{
    precision = std::max(precision, 1);
    const DecimalDigits number = roundedHalfUp(exact, precision);
    if (number.isZero())
        return "0";
    // Judged on the rounded number, since a carry can raise the exponent: 999.5 at precision 3
    // becomes 0.1 x 10^4, and 4 > 3 gives "1E3".
    const bool positional = number.exponent >= -3 && number.exponent <= precision;
    std::string text = number.negative ? "-" : "";
    text += positional ? positionalForm(number, separator) : scientificForm(number, separator);
    return text;
}

// Integer digits or "0", then the separator and exactly `decimals` decimals;
// the digits never reach past the last decimal, as rounding saw to that.
// Only quotients of unsigned hundredths come here, so there is no sign.
std::string fixedForm(const DecimalDigits &number, int decimals, std::string_view separator)
{
    const int integerDigits = std::max(number.exponent, 0);
    std::string text = integerDigits > 0 ? leadingDigits(number.digits, integerDigits) : "0";
    if (decimals == 0)
        return text;
    // Zeros between the separator and the first digit come first: 5 hundredths are "5" with
    // exponent -1, so "05" and the text 0.05. The next line pads at the end, turning zero's empty
    // fraction into "00" at 2 decimals.
    std::string fraction = zeros(-number.exponent) + digitsAfter(number.digits, integerDigits);
    fraction += zeros(decimals - static_cast<int>(fraction.size()));
    text.append(separator);
    text += fraction;
    return text;
}

std::string fixedText(const DecimalDigits &exact, int precision, int decimals,
                      std::string_view separator)
{
    precision = std::max(precision, 1);
    decimals = std::max(decimals, 0);
    // The digits down to the last decimal, capped by the precision: 10005 has exponent 3, so 3 + 2
    // = 5 is cut to 4. The sum is made in long long so that large decimals can't overflow it. It
    // can be negative, as for 1 hundredth at 0 decimals, and rounding then gives zero.
    const auto significant = std::min<long long>(precision, 1LL * exact.exponent + decimals);
    const DecimalDigits number = roundedHalfUp(exact, static_cast<int>(significant));
    // Tested after rounding for the carry: 99.95 at precision 2 becomes 100, three integer digits.
    // The exact number is passed on, so the general text isn't rounded twice.
    if (number.exponent > precision)
        return generalText(exact, precision, separator);
    return fixedForm(number, decimals, separator);
}

} // namespace

namespace NumberText {

std::string unsignedDecimal(uint32_t value)
{
    return digitsInBase(value, 10);
}

std::string hexadecimal(uint32_t value)
{
    std::string text = digitsInBase(value, 16);
    // Values below 16 have one digit, zero included: 0 gives "00".
    if (text.size() < 2)
        text.insert(text.begin(), '0');
    // Upper-cased by hand so that the user's locale cannot touch the digits.
    for (char &digit : text) {
        if (digit >= 'a' && digit <= 'f')
            digit = static_cast<char>(digit - 'a' + 'A');
    }
    return text;
}

std::string general(double value, int precision, std::string_view separator)
{
    if (auto text = textOfNonFinite(value))
        return *text;
    return generalText(decimalDigitsOf(value), precision, separator);
}

std::string fixedHundredths(uint32_t hundredths, int precision, int decimals,
                            std::string_view separator)
{
    return fixedText(decimalDigitsOfHundredths(hundredths), precision, decimals, separator);
}

} // namespace NumberText
