/*
 * Brings a double and a parsed text into one form, bare digits with a power of ten, so that the
 * two can be compared exactly. The double is printed in decimal and rounded further on those
 * digits, and normalised makes equal magnitudes equal strings.
 */
#include "ExpectedDigits.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// Takes the digits as 0.digits x 10^exponent, so each leading zero dropped lowers the exponent by
// one: "00120" with 3 becomes "12" with 1.
SignificantDigits normalised(std::string digits, int exponent)
{
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return {};
    digits.erase(0, first);
    exponent -= static_cast<int>(first);
    digits.erase(digits.find_last_not_of('0') + 1);
    return {digits, exponent};
}

} // namespace

SignificantDigits eighteenDigitsOf(double nonZeroValue)
{
    std::array<char, 40> text{};
    const double magnitude = nonZeroValue < 0 ? -nonZeroValue : nonZeroValue;
    std::snprintf(text.data(), text.size(), "%.17e", magnitude);
    const std::string written = text.data();
    const auto mark = written.find('e');
    const std::string digits = written.substr(0, 1) + written.substr(2, mark - 2);
    return normalised(digits, std::atoi(written.c_str() + mark + 1) + 1);
}

SignificantDigits roundedHalfUp(SignificantDigits number, int count)
{
    if (number.digits.empty() || count >= static_cast<int>(number.digits.size()))
        return number;
    // A leading "0" gives the carry a place to go when every kept digit is 9.
    std::string kept = "0" + number.digits.substr(0, static_cast<std::size_t>(count));
    if (number.digits[static_cast<std::size_t>(count)] >= '5') {
        std::size_t place = kept.size() - 1;
        while (kept[place] == '9')
            kept[place--] = '0';
        ++kept[place];
    }
    // The extra leading "0" moved every digit one place down, hence the + 1: 0.996E0 at two digits
    // becomes "100" and so 0.1E1.
    return normalised(kept, number.exponent + 1);
}

SignificantDigits digitsShownBy(const WrittenNumber &number)
{
    const std::string digits = number.integerDigits + number.fractionDigits.value_or("");
    // Counts on a single integer digit before the exponent.
    if (number.exponentText)
        return normalised(digits, std::atoi(number.exponentText->c_str()) + 1);
    return normalised(digits, static_cast<int>(number.integerDigits.size()));
}

std::string described(const SignificantDigits &number)
{
    return "0." + number.digits + "E" + std::to_string(number.exponent);
}
