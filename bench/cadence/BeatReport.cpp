/*
 * Turns the recorded send spans into printed figures, with a verdict beside those that have a
 * goal. The rate and the intervals come from the spans alone; the lateness also needs the moment
 * the repeat was switched on.
 */
#include "BeatReport.h"

#include "FigureReport.h"
#include "SendTimings.h"

#include <cmath>

namespace {

constexpr double BeatToleranceMs = 2;
// 1000 ms over a 100 ms tick gives the goal of 10 exchanges per second; a rate of 10.04 meets it
// and 9.94 does not.
constexpr double BeatPerSecond = 1000 / TickMs;
// The rate is judged as it is printed against its goal: to one decimal.
constexpr double RateTolerance = 0.05;

} // namespace

std::string spreadText(const Spread &spread)
{
    return "min " + fixed(spread.min, 2) + "  median " + fixed(spread.median, 2) + "  p99 "
           + fixed(spread.p99, 2) + "  max " + fixed(spread.max, 2);
}

std::string lengthText(std::chrono::milliseconds length)
{
    return fixed(static_cast<double>(length.count()) / 1000.0, 1) + " s";
}

void printBeat(const std::vector<TimedLibrary::SendSpan> &spans,
               TimedLibrary::Clock::time_point repeatSwitchedOn)
{
    const double rate = exchangesPerSecond(spans);
    printFigure("exchanges per second", fixed(rate, 2),
                {"goal 10.0", std::abs(rate - BeatPerSecond) < RateTolerance});
    const std::vector<double> intervals = intervalsBetweenStarts(spans);
    printFigure("interval between send starts, ms", spreadText(spreadOf(intervals)));
    const double share = shareWithin(intervals, TickMs - BeatToleranceMs, TickMs + BeatToleranceMs);
    // The share is judged before it is rounded for printing, so one interval outside 98 to 102 ms
    // misses the goal, and so does having no intervals.
    printFigure("intervals within 100 +/- 2 ms", fixed(share * 100, 1) + " %",
                {"goal 100 %", !intervals.empty() && share == 1.0});
    printFigure("send start behind its tick, ms",
                spreadText(spreadOf(latenessBehindTicks(spans, repeatSwitchedOn, TickMs))));
}
