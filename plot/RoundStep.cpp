#include "RoundStep.h"

#include "PlotText.h"

#include <algorithm>
#include <cmath>

namespace {

// Exact up to 10^22, and the nearest double to within a few units beyond;
// unlike std::pow, the same on every C library.
double powerOfTen(int exponent)
{
    double power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// A range narrower than this share of its values is lost in their
// rounding; one narrower than SmallestRange has steps whose powers of ten
// would leave the doubles.
constexpr double NarrowestRelativeRange = 1e-12;
constexpr double SmallestRange = 1e-200;

} // namespace

RoundStep RoundStep::atLeast(double size)
{
    RoundStep step;
    step.exponent = static_cast<int>(std::floor(std::log10(size)));
    // log10 can land a hair off at a power of ten.
    while (step.size() > size)
        --step.exponent;
    while (RoundStep{1, step.exponent + 1}.size() <= size)
        ++step.exponent;
    for (const long long mantissa : {1, 2, 5, 10}) {
        step.mantissa = mantissa;
        if (step.size() >= size)
            break;
    }
    if (step.mantissa == 10)
        step = {1, step.exponent + 1};
    return step;
}

double RoundStep::multiple(double k) const
{
    const double digits = k * static_cast<double>(mantissa);
    // Dividing by an exact power of ten rounds once, to the double nearest
    // the decimal value.
    return exponent < 0 ? digits / powerOfTen(-exponent) : digits * powerOfTen(exponent);
}

std::string RoundStep::label(double k) const
{
    return decimalText(multiple(k), exponent < 0 ? -exponent : 0);
}

bool splittable(double low, double high)
{
    const double range = high - low;
    const double magnitude = std::max(std::fabs(low), std::fabs(high));
    return range >= SmallestRange && range > magnitude * NarrowestRelativeRange;
}
