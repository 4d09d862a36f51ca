#pragma once

#include <cstdint>
#include <string>

// A decimal number written as 0.D x 10^exponent. `digits` begins with a
// non-zero digit and has no trailing zeros; zero has no digits at all, so a
// negative zero is just zero.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
};

// The value rounded to nearest at 18 significant digits.
DecimalDigits decimalDigitsOf(double finiteValue);

// The exact quotient hundredths / 100.
DecimalDigits decimalDigitsOfHundredths(uint32_t hundredths);

// Rounded half up: a first dropped digit of 5 or more raises the magnitude.
// Zero digits round at the place just above the leading digit (0.5 gives 1,
// 0.4 gives zero); fewer than that always give zero.
DecimalDigits roundedHalfUp(DecimalDigits number, int significantDigits);
