/*
 * Summarises durations by sorting them and picking measured values, or by counting those inside a
 * range.
 */
#include "Spread.h"

#include <algorithm>
#include <cmath>

namespace {

// The nearest-rank percentile of sorted values: never a value that was not
// measured.
double percentile(const std::vector<double> &sorted, double fraction)
{
    // For ten values, 0.5 gives rank 5 and index 4, while 0.99 gives 9.9, rounded up to rank 10
    // and index 9. The clamp needs at least one value.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * sorted.size()));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

Spread spreadOf(std::vector<double> milliseconds)
{
    if (milliseconds.empty())
        return {};
    // The parameter is a copy, so the caller's order is left as it was.
    std::sort(milliseconds.begin(), milliseconds.end());
    return {milliseconds.front(), percentile(milliseconds, 0.5), percentile(milliseconds, 0.99),
            milliseconds.back()};
}

double shareWithin(const std::vector<double> &milliseconds, double low, double high)
{
    if (milliseconds.empty())
        return 0;
    const auto inside = std::count_if(milliseconds.begin(), milliseconds.end(),
                                      [=](double value) { return value >= low && value <= high; });
    return static_cast<double>(inside) / static_cast<double>(milliseconds.size());
}
