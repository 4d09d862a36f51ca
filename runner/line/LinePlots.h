#pragma once

#include "LineFigures.h"
#include "LineTimeline.h"

#include <string>

// The line report's pictures, inline SVG as the run report's.

// The first-pass yield of each bin as a bar, its count of units on it
// where the bars are wide enough to carry it.
std::string yieldTimelinePlot(const YieldTimeline &timeline, const std::string &zone);

// A measurement's histogram of its units' means with its limits, and its
// individuals chart with each mean beyond the chart's limits marked.
std::string measurementPlots(const LineMeasurementFigures &measurement);
