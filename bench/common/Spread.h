#pragma once

// How a set of durations, in milliseconds, is spread.

#include <vector>

struct Spread
{
    double min = 0;
    double median = 0;
    double p99 = 0;
    double max = 0;
};

// All zero when there are no durations.
Spread spreadOf(std::vector<double> milliseconds);

// The share, 0 to 1, of the durations from low to high inclusive; 0 when
// there are none.
double shareWithin(const std::vector<double> &milliseconds, double low, double high);
