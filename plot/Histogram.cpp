#include "SvgPlot.h"

#include "RoundStep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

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

// The finite values' extremes, clamped to what a step covers; none when
// nothing counts.
std::optional<std::pair<double, double>>
extremesOf(const std::vector<std::pair<double, uint64_t>> &valueCounts)
{
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const auto &[value, count] : valueCounts) {
        if (count > 0 && std::isfinite(value)) {
            low = std::min(low, binnable(value));
            high = std::max(high, binnable(value));
        }
    }
    if (low > high)
        return std::nullopt;
    return std::pair{low, high};
}

// The multiple of STEP at or below LOW.
double stepAtOrBelow(const RoundStep &step, double low)
{
    double k = std::floor(low / step.size());
    if (step.multiple(k) > low)
        --k;
    return k;
}

// The multiple of STEP above HIGH: the last bin holds the highest value,
// also one on a step's multiple.
double stepAbove(const RoundStep &step, double kLow, double high)
{
    double k = kLow + std::max(1.0, std::ceil((high - step.multiple(kLow)) / step.size()));
    if (step.multiple(k) <= high)
        ++k;
    return k;
}

Histogram binned(const std::vector<std::pair<double, uint64_t>> &valueCounts,
                 const RoundStep &step, double kLow, double kHigh)
{
    Histogram histogram;
    for (double k = kLow; k <= kHigh; ++k)
        histogram.edges.push_back(step.multiple(k));
    histogram.counts.assign(histogram.edges.size() - 1, 0);
    for (const auto &[value, count] : valueCounts) {
        if (count > 0 && std::isfinite(value))
            histogram.counts[binOf(binnable(value), histogram.edges)] += count;
    }
    return histogram;
}

// Bins a reader takes in at a glance: fewer than this many make a block,
// more than FarthestBins too thin bars.
constexpr double FewestReadableBins = 20;
constexpr double FarthestBins = 60;
// The values span about this many bins: 20 to 51, as steps of 1, 2 and 5
// differ by at most 2.5 times.
constexpr double ReadableBins = 50;

} // namespace

Histogram histogramOf(const std::vector<std::pair<double, uint64_t>> &valueCounts, int bins)
{
    const auto extremes = extremesOf(valueCounts);
    if (!extremes)
        return {};
    const auto [low, high] = *extremes;
    bins = std::clamp(bins, 1, MostBins);
    const RoundStep step = RoundStep::atLeast(widthToBin(low, high) / bins);
    const double kLow = stepAtOrBelow(step, low);
    return binned(valueCounts, step, kLow, stepAbove(step, kLow, high));
}

Histogram readableHistogramOf(const std::vector<std::pair<double, uint64_t>> &valueCounts,
                              double resolution, std::optional<double> limit)
{
    return readableHistogramReaching(valueCounts, resolution,
                                     limit ? std::vector<double>{*limit} : std::vector<double>{});
}

Histogram readableHistogramReaching(const std::vector<std::pair<double, uint64_t>> &valueCounts,
                                    double resolution, const std::vector<double> &limits)
{
    const auto extremes = extremesOf(valueCounts);
    if (!extremes)
        return {};
    const auto [low, high] = *extremes;
    const double finest = std::isfinite(resolution) && resolution > 0 ? resolution : 0;
    const double width = splittable(low, high) ? high - low : 0;
    const RoundStep step = RoundStep::atLeast(
        std::max({width / ReadableBins, finest, widthToBin(low, high) / MostBins}));
    double kLow = stepAtOrBelow(step, low);
    double kHigh = stepAbove(step, kLow, high);
    // Values too close together for 20 bins sit among empty ones, above
    // them first and never below 0 when none is.
    for (bool above = true; kHigh - kLow < FewestReadableBins; above = !above) {
        if (above || (low >= 0 && kLow <= 0))
            ++kHigh;
        else
            --kLow;
    }
    // An axis from 0 needs no break, and a limit on it tells how near the
    // values come: either where the bars stay wide enough.
    if (kLow > 0 && kHigh <= FarthestBins)
        kLow = 0;
    for (const double limit : limits) {
        if (!std::isfinite(limit))
            continue;
        const double kLimit = std::floor(binnable(limit) / step.size());
        if (kLimit >= kHigh && kLimit + 1 - kLow <= FarthestBins)
            kHigh = kLimit + 1;
        else if (kLimit < kLow && kHigh - kLimit <= FarthestBins)
            kLow = kLimit;
    }
    return binned(valueCounts, step, kLow, kHigh);
}
