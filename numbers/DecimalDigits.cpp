/*
 * Brings doubles and hundredths into the form 0.D x 10^exponent and rounds them there, on decimal
 * characters rather than in binary. Makers and rounding alike drop trailing zeros and give a
 * default number for zero, which keeps the header's rule that zero has no digits and no sign.
 */
#include "DecimalDigits.h"

#include <array>
#include <charconv>
#include <string_view>

namespace {

constexpr int roundingDigits = 18;

// The exponent stays as it is, because digits count from the point rightwards: 0.500 and 0.5 share
// it.
void dropTrailingZeros(DecimalDigits &number)
{
    const auto lastNonZero = number.digits.find_last_not_of('0');
    number.digits.erase(lastNonZero == std::string::npos ? 0 : lastNonZero + 1);
}

// Adds one unit in the last place; a carry out of the leading digit makes
// the number one digit longer, which the exponent absorbs.
void incrementMagnitude(DecimalDigits &number)
{
    // "999" becomes "000", then "1000" with the exponent one higher. Without digits the loop does
    // nothing and "1" is inserted, which is how 0.5 rounded to zero digits gives 1.
    for (auto digit = number.digits.rbegin(); digit != number.digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    number.digits.insert(number.digits.begin(), '1');
    ++number.exponent;
}

} // namespace

DecimalDigits decimalDigitsOf(double finiteValue)
{
    // Scientific notation with 17 decimals gives exactly 18 correctly rounded
    // digits: "-d.ddddddddddddddddde-dd".
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), finiteValue,
                                       std::chars_format::scientific, roundingDigits - 1);
    const std::string_view text(buffer.data(), written.ptr);
    const auto exponentMark = text.find('e');
    std::string_view mantissa = text.substr(0, exponentMark);
    std::string_view powerOfTen = text.substr(exponentMark + 1);

    DecimalDigits number;
    number.negative = mantissa.starts_with('-');
    if (number.negative)
        mantissa.remove_prefix(1);
    number.digits.push_back(mantissa.front());
    number.digits.append(mantissa.substr(2));
    // from_chars accepts a "-" but no "+", which to_chars writes for exponents of zero and up.
    if (powerOfTen.starts_with('+'))
        powerOfTen.remove_prefix(1);
    std::from_chars(powerOfTen.data(), powerOfTen.data() + powerOfTen.size(), number.exponent);
    // d.ddd x 10^e is 0.dddd x 10^(e + 1).
    ++number.exponent;

    dropTrailingZeros(number);
    if (number.isZero())
        return {};
    return number;
}

DecimalDigits decimalDigitsOfHundredths(uint32_t hundredths)
{
    if (hundredths == 0)
        return {};
    std::array<char, 16> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), hundredths);

    DecimalDigits number;
    number.digits.assign(text.data(), written.ptr);
    // Taken before zeros are dropped, while the length still tells the size: 1000 has four digits,
    // so exponent 2, and ends as 0.1 x 10^2, which is 10.
    number.exponent = static_cast<int>(number.digits.size()) - 2;
    dropTrailingZeros(number);
    return number;
}

DecimalDigits roundedHalfUp(DecimalDigits number, int significantDigits)
{
    // Must come before the cast, which would turn a negative count into a huge one and keep every
    // digit.
    if (significantDigits < 0)
        return {};
    const auto kept = static_cast<std::size_t>(significantDigits);
    if (kept >= number.digits.size())
        return number;

    const bool roundsUp = number.digits[kept] >= '5';
    number.digits.erase(kept);
    if (roundsUp)
        incrementMagnitude(number);
    dropTrailingZeros(number);
    if (number.isZero())
        return {};
    return number;
}
