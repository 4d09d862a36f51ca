#pragma once

#include "WrittenNumber.h"

#include <string>

// A magnitude as 0.D x 10^exponent: D begins with a non-zero digit and has
// no trailing zeros; zero has no digits (and exponent 0).
struct SignificantDigits {
    std::string digits;
    int exponent = 0;

    bool operator==(const SignificantDigits &) const = default;
};

// The magnitude rounded to nearest at 18 significant digits, read from
// printf's "%.17e" rather than from the code under test.
SignificantDigits eighteenDigitsOf(double nonZeroValue);

// Rounded half up to `count` significant digits, at least one.
SignificantDigits roundedHalfUp(SignificantDigits number, int count);

// The digits a written number shows, wherever its point or exponent sits.
SignificantDigits digitsShownBy(const WrittenNumber &number);

std::string described(const SignificantDigits &number);
