#pragma once

// A point of a plotted series: x in seconds since the step started, y in the
// series' own unit.
struct PlotPoint {
    double x = 0;
    double y = 0;
};
