#pragma once

#include "EventColumns.h"
#include "PlotPoint.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The plots of the runner's HTML report: inline SVG that shows without any
// script or style sheet (presentation attributes only), the same bytes for
// the same input on every system, with hooks for tests and readers: the
// root's data-plot, and a class (and data-count) on each kind of mark.
struct LinePlot {
    // Written as data-plot="...": "d1", "real", "status", "call-time".
    std::string id;
    // Plain texts, escaped here.
    std::string title;
    // E.g. "time since the step started"; the time unit is appended: " (min)".
    std::string xLabel;
    // E.g. "call time (ms)".
    std::string yLabel;
    // Seconds the x axis covers at least.
    double xSpan = 0;
    // Drawn as one polyline.
    std::vector<PlotPoint> points;
    // A duration's axis starts at 0, so that its jitter looks as small as it is.
    bool yFromZero = false;
    // A register's value: ticks at powers of two, labelled in hexadecimal
    // as the register is written everywhere ("80h").
    bool yHexadecimal = false;
    // Bits of a register, each an on/off trace in a lane of its own, the
    // highest bit on top; drawn in place of the points and the limits.
    struct BitTrace {
        std::string label;                 // "bit 7"
        std::vector<PlotPoint> points;     // y 0 or 1
        std::optional<bool> expected;      // drawn as a dashed line at its level
    };
    std::vector<BitTrace> bits;
    // Limits: dashed lines, the allowed band between min and max lightly shaded.
    std::optional<double> min, max, equals;
    // What the legend calls them: a control chart's equals is its centre line.
    std::string limitsLabel = "limits";
    // Values beyond min or max, each marked by its shape, not by its colour
    // alone: those that fall in one px column on one side are one mark at
    // the farthest of them, with their count, so that the marks stay as
    // bounded as the points while none of the values goes unmarked.
    std::vector<PlotPoint> beyond;
    // Failed exchanges.
    std::vector<EventColumn> failures;
    // Merged (missed) beats.
    std::vector<EventColumn> missedBeats;
    // Stretches where the device did not answer.
    std::vector<Span> noReply;
};
std::string svgLinePlot(const LinePlot &plot);

// A step's failed exchanges by kind, one row a kind on the step's time
// axis, each kind with a shape of its own beside its name, so that neither
// a colour nor a value's plot has to tell them apart.
struct EventStrip {
    // Written as data-plot, as a LinePlot's.
    std::string id;
    std::string title;
    std::string xLabel;
    double xSpan = 0;
    enum class Shape { Triangle, Square, Diamond, Band };
    struct Row {
        std::string kind;    // data-kind of its marks: "code", "no-reply", ...
        std::string label;   // "code not as expected"; its count is appended
        Shape shape = Shape::Triangle;
        std::string_view colour;
        std::vector<EventColumn> events;   // marked where they fall, counted
        std::vector<Span> stretches;       // shaded, for Shape::Band
    };
    // Rows without events are left out.
    std::vector<Row> rows;
};
std::string svgEventStrip(const EventStrip &strip);

struct Histogram {
    std::string id, title, xLabel, yLabel;
    // The bins' edges, one more than counts.
    std::vector<double> edges;
    std::vector<uint64_t> counts;
    // A vertical dashed line (the call time limit).
    std::optional<double> limit;
    // A measurement's limits, drawn as the limit is, each by its name.
    std::optional<double> low, high;
};
// Bins VALUE_COUNTS (value, how many times) into about `bins` equal bins with
// round edges; non-finite values are left out.
Histogram histogramOf(const std::vector<std::pair<double, uint64_t>> &valueCounts, int bins = 40);
// Bins VALUE_COUNTS as a reader takes them in at a glance: bins of a round
// step (1, 2 or 5 × 10^n) no finer than RESOLUTION, 20 to 51 of them across
// the values, so that each bar is wide enough to see and the shape of the
// values shows. Empty bins are added, up to 60 in all, to reach 0 or LIMIT
// where that is near enough; an axis that does not reach 0 is drawn with a
// break.
Histogram readableHistogramOf(const std::vector<std::pair<double, uint64_t>> &valueCounts,
                              double resolution, std::optional<double> limit = {});
// The same, reaching each of LIMITS as it would the one.
Histogram readableHistogramReaching(const std::vector<std::pair<double, uint64_t>> &valueCounts,
                                    double resolution, const std::vector<double> &limits);
// One bar per bin, empty ones too.
std::string svgHistogram(const Histogram &histogram);
