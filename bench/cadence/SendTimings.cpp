/*
 * Turns a list of send spans, taken to be in the order they were made, into intervals, gaps,
 * lateness and a rate.
 */
#include "SendTimings.h"

#include <cmath>

namespace {

double inMs(TimedLibrary::Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

} // namespace

std::vector<double> intervalsBetweenStarts(const std::vector<TimedLibrary::SendSpan> &spans)
{
    std::vector<double> intervals;
    // Starting at 1 pairs each span with its predecessor; no span or a single one yields an empty
    // list.
    for (std::size_t next = 1; next < spans.size(); ++next)
        intervals.push_back(inMs(spans[next].entered - spans[next - 1].entered));
    return intervals;
}

std::vector<double> idleGaps(const std::vector<TimedLibrary::SendSpan> &spans)
{
    std::vector<double> gaps;
    for (std::size_t next = 1; next < spans.size(); ++next)
        gaps.push_back(inMs(spans[next].entered - spans[next - 1].returned));
    return gaps;
}

std::vector<double> latenessBehindTicks(const std::vector<TimedLibrary::SendSpan> &spans,
                                        TimedLibrary::Clock::time_point repeatSwitchedOn, double tickMs)
{
    std::vector<double> lateness;
    for (const TimedLibrary::SendSpan &span : spans) {
        const double sinceFirstDue = inMs(span.entered - repeatSwitchedOn);
        // Rounding picks the nearest tick, so the result stays within half a tick either way: with
        // ticks of 100 ms, 1203 gives 3 and 1260 gives -40.
        lateness.push_back(sinceFirstDue - std::round(sinceFirstDue / tickMs) * tickMs);
    }
    return lateness;
}

double exchangesPerSecond(const std::vector<TimedLibrary::SendSpan> &spans)
{
    if (spans.size() < 2)
        return 0;
    // Eleven sends whose starts lie 1000 ms apart in all make ten intervals, thus 10 per second.
    return static_cast<double>(spans.size() - 1) * 1000.0
           / inMs(spans.back().entered - spans.front().entered);
}
