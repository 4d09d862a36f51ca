#include "AxisTicks.h"

#include "PlotText.h"
#include "RoundStep.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <utility>

namespace {

// A quotient a hair beyond a whole number of steps is that number.
constexpr double StepTolerance = 1e-9;

// The ticks K_LOW to K_HIGH steps (two at least), the axis from the first to
// the last.
Axis axisOfSteps(const RoundStep &step, double kLow, double kHigh, double scale)
{
    Axis axis;
    axis.scale = scale;
    for (double k = kLow; k <= std::max(kHigh, kLow + 1); ++k)
        axis.ticks.push_back({step.multiple(k) * scale, step.label(k)});
    axis.low = axis.ticks.front().value;
    axis.high = axis.ticks.back().value;
    return axis;
}

// LOW to HIGH made a range a round step can cover: finite, in order, not
// empty and not narrower than the values' rounding.
std::pair<double, double> usableRange(double low, double high)
{
    if (!std::isfinite(low))
        low = std::isfinite(high) ? high : 0;
    if (!std::isfinite(high))
        high = low;
    if (low > high)
        std::swap(low, high);
    low = std::clamp(low, -LargestSteppedValue, LargestSteppedValue);
    high = std::clamp(high, -LargestSteppedValue, LargestSteppedValue);
    if (splittable(low, high))
        return {low, high};
    // One value: a tenth of it either side, or 0 to 1 about nothing (to -1
    // on the side a value lies).
    const double middle = low / 2 + high / 2;
    if (!splittable(0, std::fabs(middle)))
        return {low < 0 ? -1 : 0, low < 0 && !(high > 0) ? 0 : 1};
    const double half = std::fabs(middle) / 10;
    return {middle - half, middle + half};
}

} // namespace

Axis valueAxis(double low, double high, int ticks)
{
    const auto [from, to] = usableRange(low, high);
    // Tick counts beyond a plot's width say nothing more.
    const int intervals = std::clamp(ticks, 2, 100) - 1;
    const RoundStep step = RoundStep::atLeast((to - from) / intervals);
    const double kLow = std::floor(from / step.size() + StepTolerance);
    const double kHigh = std::ceil(to / step.size() - StepTolerance);
    return axisOfSteps(step, kLow, kHigh, 1);
}

Axis valueAxisWithin(double low, double high, int ticks)
{
    if (!(std::isfinite(low) && std::isfinite(high) && splittable(low, high)))
        return valueAxis(low, high, ticks);
    const int intervals = std::clamp(ticks, 2, 100) - 1;
    const RoundStep step = RoundStep::atLeast((high - low) / intervals);
    Axis axis;
    axis.low = low;
    axis.high = high;
    for (double k = std::ceil(low / step.size() - StepTolerance);
         step.multiple(k) <= high + step.size() * StepTolerance; ++k)
        axis.ticks.push_back({step.multiple(k), step.label(k)});
    return axis;
}

namespace {

// The largest register a label is written for: 32 bits.
constexpr double LargestRegister = 4294967295.0;

std::string hexadecimalLabel(double value)
{
    std::array<char, 20> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(),
                                       static_cast<uint64_t>(value), 16);
    std::string text(digits.data(), written.ptr);
    if (text.size() < 2)
        text.insert(text.begin(), '0');
    for (char &digit : text)
        digit = static_cast<char>(std::toupper(static_cast<unsigned char>(digit)));
    return text + 'h';
}

} // namespace

Axis hexadecimalAxis(double low, double high, int ticks)
{
    low = std::isfinite(low) ? std::clamp(low, 0.0, LargestRegister) : 0;
    high = std::isfinite(high) ? std::clamp(high, low, LargestRegister) : low;
    const int intervals = std::clamp(ticks, 2, 100) - 1;
    double step = 1;
    while (step * intervals < high - low)
        step *= 2;
    Axis axis;
    const double first = std::floor(low / step);
    const double last = std::max(std::ceil(high / step), first + 1);
    for (double k = first; k <= last; ++k)
        axis.ticks.push_back({k * step, hexadecimalLabel(k * step)});
    axis.low = axis.ticks.front().value;
    axis.high = axis.ticks.back().value;
    return axis;
}

namespace {

// A series' first columns are a millisecond wide: no time axis is shorter.
constexpr double ShortestSpan = 0.001;

struct TimeUnit {
    const char *name;
    double seconds;
};

// Steps of a time unit a reader counts in: 1, 2, 5, 10, 15 and 30 of it,
// round decimal ones below and beyond.
RoundStep readableTimeStep(double atLeast)
{
    if (atLeast <= 1)
        return RoundStep::atLeast(atLeast);
    for (const long long step : {2, 5, 10, 15, 30}) {
        if (step >= atLeast)
            return {step, 0};
    }
    return RoundStep::atLeast(atLeast);
}

} // namespace

Axis timeAxis(double spanSeconds)
{
    // A step without a length is shown on an axis of one second.
    if (!std::isfinite(spanSeconds) || spanSeconds <= 0)
        spanSeconds = 1;
    spanSeconds = std::clamp(spanSeconds, ShortestSpan, LargestSteppedValue);
    const TimeUnit unit = spanSeconds < 120    ? TimeUnit{"s", 1}
                          : spanSeconds < 7200 ? TimeUnit{"min", 60}
                                               : TimeUnit{"h", 3600};
    // About six ticks: no more than seven intervals.
    constexpr int MostIntervals = 7;
    const double span = spanSeconds / unit.seconds;
    const RoundStep step = readableTimeStep(span / MostIntervals);
    Axis axis = axisOfSteps(step, 0, std::ceil(span / step.size() - StepTolerance), unit.seconds);
    axis.unit = unit.name;
    return axis;
}

std::string stretchText(double start, double end, const Axis &time)
{
    const double width = (end - start) / time.scale;
    const int decimals =
        width > 0 ? std::clamp(static_cast<int>(std::ceil(-std::log10(width))) + 1, 0, 9) : 3;
    return decimalText(start / time.scale, decimals) + "\u2013"
           + decimalText(end / time.scale, decimals) + ' ' + time.unit;
}
