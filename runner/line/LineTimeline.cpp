#include "LineTimeline.h"

#include "LineTime.h"
#include "LocalTimeText.h"

#include <algorithm>
#include <chrono>

namespace {

// The start of the bin UTC_MS falls in. An hour starts at its whole hour
// as the clocks showed it then, with the offset they had: zones change
// their offset at a whole hour.
int64_t binStart(int64_t utcMs, bool byHour)
{
    const LocalTime local = localTimeOfUtcMs(utcMs);
    if (byHour) {
        const LocalTime hour{local.date, std::chrono::hh_mm_ss<std::chrono::milliseconds>(
                                             local.time.hours()),
                             local.offsetFromUtc};
        return momentOf(hour).time_since_epoch().count();
    }
    // The zone's own rules find the day's start, which may have another
    // offset than the moment's.
    return localDayStart(local.date).value_or(utcMs);
}

std::string labelOf(int64_t startUtcMs, bool byHour)
{
    const std::string iso = iso8601Text(localTimeOfUtcMs(startUtcMs));
    // "2027-03-28T03:00:00.000+02:00": the date, and the hour with its offset.
    return byHour ? iso.substr(0, 10) + " " + iso.substr(11, 5) + " " + iso.substr(23)
                  : iso.substr(0, 10);
}

} // namespace

YieldTimeline yieldTimeline(const LineOverview &overview, const std::vector<FirstRun> &firstRuns)
{
    YieldTimeline timeline;
    if (overview.runs == 0)
        return timeline;
    timeline.byHour = overview.lastStartedUtcMs - overview.firstStartedUtcMs <= HourBinsSpanMs;
    // Half as long again as a bin lands in the next one, whatever the
    // bin's own length.
    const int64_t step = timeline.byHour ? 5'400'000 : 36 * 3'600'000;
    const int64_t last = binStart(overview.lastStartedUtcMs, timeline.byHour);
    for (int64_t start = binStart(overview.firstStartedUtcMs, timeline.byHour); start <= last;) {
        timeline.bins.push_back({start, labelOf(start, timeline.byHour), {}});
        const int64_t next = binStart(start + step, timeline.byHour);
        // A zone whose rules would step back cannot hold the bins up.
        start = next > start ? next : start + step;
    }
    for (const FirstRun &run : firstRuns) {
        const auto after = std::upper_bound(
            timeline.bins.begin(), timeline.bins.end(), run.startedUtcMs,
            [](int64_t at, const YieldBin &bin) { return at < bin.startUtcMs; });
        Yield &yield = after == timeline.bins.begin() ? timeline.earlier : std::prev(after)->firstPass;
        ++yield.of;
        yield.passed += run.passed ? 1 : 0;
    }
    return timeline;
}
