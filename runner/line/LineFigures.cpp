/*
 * Figures Cpk from the nearer limit: mean 5, σ 0.5, limits 4 and 7 give 1 / 1.5, about 0.67.
 */
#include "LineFigures.h"

#include <algorithm>
#include <cmath>

std::optional<double> cpkOf(double mean, double sd, std::optional<double> low,
                            std::optional<double> high)
{
    // Written as a negation so that a NaN spread also gives none.
    if (!(sd > 0) || (!low && !high))
        return std::nullopt;
    double nearest = INFINITY;
    if (low)
        nearest = std::min(nearest, mean - *low);
    if (high)
        nearest = std::min(nearest, *high - mean);
    // Negative when the mean lies outside a limit.
    return nearest / (3 * sd);
}
