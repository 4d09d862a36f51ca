/*
 * Judges a text in stages, each relying on the one before: it is parsed with the given separator,
 * then its sign and shape are checked, then its exact digits, and last its distance from the
 * value. The expected digits come from the value by way of printf and decimal rounding. A failed
 * check aborts, so later stages may use earlier results without testing them again.
 */
#include "NotationChecks.h"

#include "ExpectedDigits.h"
#include "FuzzCheck.h"
#include "WrittenNumber.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Values are first rounded to this many significant digits, then to the
// notation's; the first rounding adds half a unit of its last place.
constexpr int firstRoundingDigits = 18;

std::string describedText(std::string_view text, double value, int precision)
{
    std::array<char, 96> numbers{};
    std::snprintf(numbers.data(), numbers.size(), "value %.17g (%a), precision %d", value, value,
                  precision);
    return std::string(numbers.data()) + ", text \"" + std::string(text) + "\"";
}

bool endsInZero(const std::string &digits)
{
    return !digits.empty() && digits.back() == '0';
}

std::size_t leadingZeros(const std::string &digits)
{
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? digits.size() : first;
}

// Zeros at either end do not count, so 0.0120 and 1200 both have two significant digits.
int significantDigits(const WrittenNumber &number)
{
    std::string digits = number.integerDigits + number.fractionDigits.value_or("");
    digits.erase(0, leadingZeros(digits));
    const auto last = digits.find_last_not_of('0');
    return last == std::string::npos ? 0 : static_cast<int>(last + 1);
}

bool scientificShapeHolds(const WrittenNumber &number, int precision)
{
    const std::string &exponent = *number.exponentText;
    const std::string exponentDigits = exponent.starts_with('-') ? exponent.substr(1) : exponent;
    // The power of ten for the form 0.D, one above the written exponent. Below -3 or above the
    // precision the text must be scientific: 0.0000125 has -4 and is written with exponent -5,
    // while 0.000125 has -3 and stays positional.
    const int powerOfTen = std::atoi(exponent.c_str()) + 1;
    const auto &fraction = number.fractionDigits;
    return number.integerDigits.size() == 1 && number.integerDigits != "0" &&
           !(fraction && endsInZero(*fraction)) && exponentDigits.front() != '0' &&
           significantDigits(number) <= precision && (powerOfTen < -3 || powerOfTen > precision);
}

bool positionalShapeHolds(const WrittenNumber &number, int precision)
{
    const auto &fraction = number.fractionDigits;
    if (fraction && endsInZero(*fraction))
        return false;
    // A lone "0" fails here, because a value of zero never gets this far. Three zeros after the
    // point are the most allowed, matching the limit of -3 in scientificShapeHolds.
    if (number.integerDigits == "0")
        return fraction && leadingZeros(*fraction) <= 3 && significantDigits(number) <= precision;
    // Zeros that end the integer part count towards its length, so 1200 at precision 3 does not
    // pass as positional.
    return number.integerDigits.front() != '0' &&
           static_cast<int>(number.integerDigits.size()) <= precision &&
           significantDigits(number) <= precision;
}

bool generalShapeHolds(const WrittenNumber &number, int precision)
{
    return number.exponentText ? scientificShapeHolds(number, precision)
                               : positionalShapeHolds(number, precision);
}

// Half a unit of the place the notation rounds at, plus half a unit of the
// 18th digit, plus what reading the text back as a long double may cost.
template <typename Detail>
void checkAccuracy(const WrittenNumber &number, double value, int roundingPlace, int exponent,
                   const Detail &detail)
{
    const long double written = number.value;
    const long double exact = value;
    // For 123.456 at precision 4 the rounding place is -1, so 123.5 may be off by about 0.05 and
    // is off by 0.044.
    const long double allowed = 0.5L * std::pow(10.0L, roundingPlace) +
                                0.5L * std::pow(10.0L, exponent - firstRoundingDigits);
    const long double slack = (std::fabs(written) + std::fabs(exact)) * 0x1p-60L;
    check(std::fabs(written - exact) <= allowed * (1 + 1e-12L) + slack,
          "the text reads back to the value within its rounding", detail);
}

// Stricter than checkAccuracy at a tie: for 2.5 at precision 1 both "2" and "3" lie within half a
// unit, but only "3" has the expected digits.
template <typename Detail>
void checkDigits(const WrittenNumber &number, const SignificantDigits &expected,
                 const Detail &detail)
{
    check(digitsShownBy(number) == expected,
          "the digits are the value's 18 digits rounded half up to the notation's",
          [&] { return detail() + ", expected " + described(expected); });
}

// The result always holds a number, since a text that cannot be parsed ends the run here; callers
// dereference it directly.
template <typename Detail>
std::optional<WrittenNumber> parsedText(std::string_view text, std::string_view separator,
                                        const Detail &detail)
{
    const auto pointed = withPointSeparator(text, separator);
    check(pointed.has_value(), "the text uses only the given separator", detail);
    const auto number = parsedNumber(*pointed);
    check(number.has_value(), "the text is a number of the notation's characters", detail);
    return number;
}

} // namespace

// The value must be finite, because the expected digits are read from a printed text that has an
// exponent.
void checkGeneralText(std::string_view text, double value, int precision,
                      std::string_view separator)
{
    const auto detail = [&] { return describedText(text, value, precision); };
    // Negative zero also compares equal to 0, so "-0" is refused. Zero leaves early because it has
    // no significant digits for the later checks to work on.
    if (value == 0) {
        check(text == "0", "zero of either sign is written 0", detail);
        return;
    }
    const auto number = parsedText(text, separator, detail);
    check(number->negative == (value < 0), "a minus sign marks a negative value", detail);
    // Must come before checkDigits, which takes a text with an exponent to have one integer digit.
    check(generalShapeHolds(*number, precision), "the general notation's shape", detail);
    const SignificantDigits exact = eighteenDigitsOf(value);
    checkDigits(*number, roundedHalfUp(exact, precision), detail);
    // The place comes from the value before rounding, even when a carry adds a digit: 9.96 at
    // precision 2 is written 10 and is still held to 0.05.
    checkAccuracy(*number, value, exact.exponent - precision, exact.exponent, detail);
}
