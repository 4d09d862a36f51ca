#pragma once

#include <string>

// A step between ticks or bins of the form MANTISSA × 10^EXPONENT, whose
// multiples are computed and written from that decimal form: 3 × 0.1 is the
// double nearest 0.3, and is written "0.3".
struct RoundStep {
    long long mantissa = 1;
    int exponent = 0;

    // The smallest step of 1, 2 or 5 × 10^n not below SIZE (finite, > 0).
    static RoundStep atLeast(double size);

    double size() const { return multiple(1); }
    // K steps.
    double multiple(double k) const;
    // K steps written with the decimals the step needs, less those the
    // multiple leaves at zero: "0.25", "-3.5", "1", "2000000".
    std::string label(double k) const;
};

// The largest value a round step's multiples cover: beyond it, rounding up
// to a multiple could leave the doubles.
inline constexpr double LargestSteppedValue = 1e300;

// Whether LOW to HIGH (finite, in order, within LargestSteppedValue) is wide
// enough to be split into round steps: not lost in the values' own rounding,
// nor so narrow that its steps' powers of ten leave the doubles.
bool splittable(double low, double high);
