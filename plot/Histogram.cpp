#include "SvgPlot.h"

#include "RoundStep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// More bins than a plot has px say nothing more.
constexpr int MostBins = 1000;

// The width the bins share: the values' range, or, when it is too narrow to
// split, a tenth of their size (1 about 0) as if one value stood alone.
double widthToBin(double low, double high)
{
    if (splittable(low, high))
        return high - low;
    const double magnitude = std::max(std::fabs(low), std::fabs(high));
    return splittable(0, magnitude) ? magnitude / 10 : 1;
}

// Values beyond the largest a step covers count in the outermost bins.
double binnable(double value)
{
    return std::clamp(value, -LargestSteppedValue, LargestSteppedValue);
}

// The bin VALUE falls in, by the edges themselves: [edge i, edge i + 1).
std::size_t binOf(double value, const std::vector<double> &edges)
{
    const std::size_t bins = edges.size() - 1;
    // The quotient can round across an edge; the edges decide.
    const double estimate = std::floor((value - edges.front()) / (edges[1] - edges[0]));
    std::size_t bin = 0;
    if (estimate >= static_cast<double>(bins - 1))
        bin = bins - 1;
    else if (estimate > 0)
        bin = static_cast<std::size_t>(estimate);
    while (bin > 0 && value < edges[bin])
        --bin;
    while (bin + 1 < bins && value >= edges[bin + 1])
        ++bin;
    return bin;
}

} // namespace

Histogram histogramOf(const std::vector<std::pair<double, uint64_t>> &valueCounts, int bins)
{
    Histogram histogram;
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const auto &[value, count] : valueCounts) {
        if (count > 0 && std::isfinite(value)) {
            low = std::min(low, binnable(value));
            high = std::max(high, binnable(value));
        }
    }
    if (low > high)
        return histogram;

    bins = std::clamp(bins, 1, MostBins);
    const RoundStep step = RoundStep::atLeast(widthToBin(low, high) / bins);
    double kLow = std::floor(low / step.size());
    if (step.multiple(kLow) > low)
        --kLow;
    // The last bin holds the highest value, also one on a step's multiple.
    double kHigh = kLow + std::max(1.0, std::ceil((high - step.multiple(kLow)) / step.size()));
    if (step.multiple(kHigh) <= high)
        ++kHigh;
    for (double k = kLow; k <= kHigh; ++k)
        histogram.edges.push_back(step.multiple(k));

    histogram.counts.assign(histogram.edges.size() - 1, 0);
    for (const auto &[value, count] : valueCounts) {
        if (count > 0 && std::isfinite(value))
            histogram.counts[binOf(binnable(value), histogram.edges)] += count;
    }
    return histogram;
}
