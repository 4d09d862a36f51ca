#pragma once

#include "LineFigures.h"

#include <cstdint>
#include <string>
#include <vector>

// The first-pass yield over time: each unit counted in the bin of its
// first run, bins of the hours of this computer's zone when the chosen
// runs span at most two days, of its days otherwise. A bin is a stretch of
// the clock on the wall: the hour the clocks go back is two bins, the hour
// they skip none, a day is 23 to 25 hours long.
struct YieldBin
{
    int64_t startUtcMs = 0;
    std::string label;   // "2027-03-28 03:00 +02:00", "2027-03-28"
    Yield firstPass;
};

struct YieldTimeline
{
    bool byHour = true;
    // Every bin from the first chosen run's to the last's, empty ones too.
    std::vector<YieldBin> bins;
    // The units whose first run came before the first bin.
    Yield earlier;
};

// Hour bins for chosen runs that span up to this.
inline constexpr int64_t HourBinsSpanMs = 48 * 3'600'000;

YieldTimeline yieldTimeline(const LineOverview &overview, const std::vector<FirstRun> &firstRuns);
