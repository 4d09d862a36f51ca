#include "SvgPlot.h"

#include "AxisTicks.h"
#include "PlotCanvas.h"
#include "PlotText.h"
#include "XmlText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace {

// The share of the values' range left free above and below them, so that an
// extreme is not drawn on the frame.
constexpr double YPadding = 0.05;

// The x axis covers the step and everything drawn on it. A column's end may
// lie beyond the step's end by the column's rounding, so columns count by
// their start: the axis stays the step's.
double xSpanOf(const LinePlot &plot)
{
    double span = std::isfinite(plot.xSpan) ? plot.xSpan : 0;
    for (const PlotPoint &point : plot.points) {
        if (std::isfinite(point.x) && std::isfinite(point.y))
            span = std::max(span, point.x);
    }
    for (const auto *events : {&plot.failures, &plot.missedBeats}) {
        for (const EventColumn &column : *events)
            span = std::max(span, column.start);
    }
    for (const Span &stretch : plot.noReply)
        span = std::max(span, stretch.start);
    for (const LinePlot::BitTrace &bit : plot.bits) {
        for (const PlotPoint &point : bit.points) {
            if (std::isfinite(point.x) && std::isfinite(point.y))
                span = std::max(span, point.x);
        }
    }
    return span;
}

// The limits that can be drawn: a non-finite one has no place on the axis.
struct Limits {
    std::optional<double> min, max, equals;

    explicit Limits(const LinePlot &plot)
        : min(finite(plot.min)), max(finite(plot.max)), equals(finite(plot.equals))
    {
    }
    bool any() const { return min || max || equals; }

private:
    static std::optional<double> finite(const std::optional<double> &limit)
    {
        return limit && std::isfinite(*limit) ? limit : std::nullopt;
    }
};

Axis yAxisOf(const LinePlot &plot, const Limits &limits)
{
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    const auto cover = [&](double y) {
        if (std::isfinite(y)) {
            low = std::min(low, y);
            high = std::max(high, y);
        }
    };
    for (const PlotPoint &point : plot.points) {
        if (std::isfinite(point.x))
            cover(point.y);
    }
    for (const auto &limit : {limits.min, limits.max, limits.equals}) {
        if (limit)
            cover(*limit);
    }
    if (low > high)
        return valueAxis(0, 0);
    if (plot.yFromZero && low > 0)
        return valueAxis(0, high * (1 + YPadding));
    // Values all alike (a status that stays 0) are drawn across the middle.
    const double padding = high > low ? (high - low) * YPadding : low != 0 ? std::fabs(low) / 10 : 1;
    if (plot.yHexadecimal)
        return hexadecimalAxis(low - padding, high + padding);
    return valueAxis(low - padding, high + padding);
}

// Each bit's lane: its off level at 1.5 × its place from the bottom, its on
// level 1 above, half a level between lanes.
constexpr double LaneHeight = 1.5;

double offLevel(std::size_t lane, std::size_t lanes)
{
    return LaneHeight * static_cast<double>(lanes - 1 - lane);
}

// The first bit on top; each lane's levels are its ticks, "0" and "1".
Axis laneAxis(std::size_t lanes)
{
    Axis axis;
    axis.low = -0.3;
    axis.high = offLevel(0, lanes) + 1.3;
    for (std::size_t lane = lanes; lane-- > 0;) {
        axis.ticks.push_back({offLevel(lane, lanes), "0"});
        axis.ticks.push_back({offLevel(lane, lanes) + 1, "1"});
    }
    return axis;
}

// A bit steps between its levels: level until the next sample, then up or
// down, never a slope that would show a value between on and off.
void drawBitTraces(PlotCanvas &canvas, const std::vector<LinePlot::BitTrace> &bits)
{
    std::string &svg = canvas.svg();
    for (std::size_t lane = 0; lane < bits.size(); ++lane) {
        const LinePlot::BitTrace &bit = bits[lane];
        const double off = offLevel(lane, bits.size());
        svg += "<text class=\"bit-label\" x=\"48\" y=\"";
        appendPx(svg, canvas.yAt(off + 0.5) + 3.5);
        svg += "\" font-family=\"sans-serif\" font-size=\"10\" fill=\"#222222\" "
               "text-anchor=\"end\">";
        svg += xmlEscaped(bit.label);
        svg += "</text>\n";
        if (bit.expected) {
            svg += "<path class=\"limit\" data-limit=\"equals\" d=\"M64,";
            appendPx(svg, canvas.yAt(off + (*bit.expected ? 1 : 0)));
            svg += "H664\" fill=\"none\" stroke=\"";
            svg += PlotColour::Limit;
            svg += "\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"><title>";
            svg += xmlEscaped(bit.label) + (*bit.expected ? " expected on" : " expected off");
            svg += "</title></path>\n";
        }
        std::string path;
        bool started = false;
        for (const PlotPoint &point : bit.points) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y))
                continue;
            const double y = canvas.yAt(off + (point.y != 0 ? 1 : 0));
            path += started ? "H" : "M";
            appendPx(path, canvas.xAt(point.x));
            if (!started)
                path += ',';
            else
                path += 'V';
            appendPx(path, y);
            started = true;
        }
        if (!started)
            continue;
        svg += "<path class=\"bit-trace\" data-bit=\"" + xmlEscaped(bit.label)
               + "\" fill=\"none\" stroke=\"";
        svg += PlotColour::Series;
        svg += "\" stroke-width=\"1.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\" d=\"";
        svg += path;
        svg += "\"/>\n";
    }
}

std::string countedText(uint64_t count, const char *one, const char *many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// The band between min and max, or between one of them and the edge.
void drawAllowedBand(PlotCanvas &canvas, const Limits &limits)
{
    if (!limits.min && !limits.max)
        return;
    const double top = limits.max ? canvas.yAt(*limits.max) : PlotCanvas::Top;
    const double bottom = limits.min ? canvas.yAt(*limits.min) : PlotCanvas::Bottom;
    if (!(bottom > top))
        return;
    std::string &svg = canvas.svg();
    svg += "<rect class=\"allowed-band\" x=\"64\" y=\"";
    appendPx(svg, top);
    svg += "\" width=\"600\" height=\"";
    appendPx(svg, bottom - top);
    svg += "\" fill=\"";
    svg += PlotColour::Limit;
    svg += "\" fill-opacity=\"0.08\"/>\n";
}

void drawNoReply(PlotCanvas &canvas, const std::vector<Span> &noReply)
{
    std::string &svg = canvas.svg();
    for (const Span &stretch : noReply) {
        const double from = canvas.xAt(stretch.start);
        // A stretch shorter than a few px still shows: a minute without
        // a reply in a night's run is a tenth of a px.
        const double width = std::max(canvas.xAt(stretch.end) - from, 3.0);
        svg += "<rect class=\"no-reply\" x=\"";
        appendPx(svg, from);
        svg += "\" y=\"44\" width=\"";
        appendPx(svg, width);
        svg += "\" height=\"200\" fill=\"";
        svg += PlotColour::NoReply;
        svg += "\" fill-opacity=\"0.35\"><title>no reply at ";
        svg += xmlEscaped(stretchText(stretch.start, stretch.end, canvas.xAxis()));
        svg += "</title></rect>\n";
    }
}

void drawSeries(PlotCanvas &canvas, const std::vector<PlotPoint> &points)
{
    std::string coordinates;
    std::string previous;
    std::size_t drawn = 0;
    for (const PlotPoint &point : points) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            continue;
        std::string written;
        appendPx(written, canvas.xAt(point.x));
        written += ',';
        appendPx(written, canvas.yAt(point.y));
        // Points that land on the same spot draw nothing more.
        if (written == previous)
            continue;
        if (drawn++ > 0)
            coordinates += ' ';
        coordinates += written;
        previous = std::move(written);
    }
    if (drawn == 0)
        return;
    // A lone point drawn twice shows as a dot through the round caps.
    if (drawn == 1)
        coordinates += ' ' + previous;
    std::string &svg = canvas.svg();
    svg += "<polyline class=\"series\" fill=\"none\" stroke=\"";
    svg += PlotColour::Series;
    svg += "\" stroke-width=\"1.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\" "
           "points=\"";
    svg += coordinates;
    svg += "\"/>\n";
}

void drawLimit(PlotCanvas &canvas, const char *name, const std::optional<double> &limit)
{
    if (!limit)
        return;
    std::string &svg = canvas.svg();
    svg += "<path class=\"limit\" data-limit=\"";
    svg += name;
    svg += "\" d=\"M64,";
    appendPx(svg, canvas.yAt(*limit));
    svg += "H664\" fill=\"none\" stroke=\"";
    svg += PlotColour::Limit;
    svg += "\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"><title>";
    svg += name;
    svg += ' ';
    svg += xmlEscaped(plainNumber(*limit));
    svg += "</title></path>\n";
}

// The values beyond the limits of one px column and one side: marked once,
// where the farthest of them is, and counted.
struct BeyondGroup {
    PlotPoint farthest;
    double from = 0;
    double to = 0;
    uint64_t count = 0;
};

// Diamonds outlined in black, so that their shape tells them from the line
// they sit on and from the failures' triangles.
void drawBeyondMarks(PlotCanvas &canvas, const std::vector<PlotPoint> &beyond,
                     const Limits &limits)
{
    std::map<std::pair<int, bool>, BeyondGroup> groups;
    for (const PlotPoint &point : beyond) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            continue;
        const bool above = limits.max && point.y > *limits.max;
        const int column = static_cast<int>(std::floor(canvas.xAt(point.x) - PlotCanvas::Left));
        const auto [at, isNew] = groups.try_emplace({column, above});
        BeyondGroup &group = at->second;
        if (isNew) {
            group = {point, point.x, point.x, 0};
        } else {
            group.from = std::min(group.from, point.x);
            group.to = std::max(group.to, point.x);
            if (above ? point.y > group.farthest.y : point.y < group.farthest.y)
                group.farthest = point;
        }
        ++group.count;
    }
    std::string &svg = canvas.svg();
    for (const auto &[key, group] : groups) {
        const bool above = key.second;
        svg += "<path class=\"beyond-mark\" data-side=\"";
        svg += above ? "above" : "below";
        svg += "\" data-count=\"" + std::to_string(group.count) + "\" data-from=\""
               + plainNumber(group.from) + "\" data-to=\"" + plainNumber(group.to) + "\" d=\"M";
        appendPx(svg, canvas.xAt(group.farthest.x));
        svg += ',';
        appendPx(svg, canvas.yAt(group.farthest.y) - 5);
        svg += "l5,5l-5,5l-5,-5z\" fill=\"";
        svg += PlotColour::Failure;
        svg += "\" stroke=\"";
        svg += PlotColour::Outline;
        svg += "\" stroke-width=\"1\"><title>";
        svg += countedText(group.count, above ? "value above the limits" : "value below the limits",
                           above ? "values above the limits" : "values below the limits");
        svg += " at ";
        svg += xmlEscaped(stretchText(group.from, group.to, canvas.xAxis()));
        svg += ", the farthest ";
        svg += xmlEscaped(plainNumber(group.farthest.y));
        svg += "</title></path>\n";
    }
}

// Failures hang from the top edge as triangles pointing down, so that their
// shape, not only their colour, tells them from the missed beats' ticks.
void drawFailures(PlotCanvas &canvas, const std::vector<EventColumn> &failures)
{
    std::string &svg = canvas.svg();
    for (const EventColumn &column : failures) {
        svg += "<path class=\"failure-mark\" data-count=\"" + std::to_string(column.count)
               + "\" d=\"M";
        appendPx(svg, canvas.xAt((column.start + column.end) / 2) - 4);
        svg += ",44h8l-4,7z\" fill=\"";
        svg += PlotColour::Failure;
        svg += "\"><title>";
        svg += countedText(column.count, "failed exchange", "failed exchanges") + " at ";
        svg += xmlEscaped(stretchText(column.start, column.end, canvas.xAxis()));
        svg += "</title></path>\n";
    }
}

void drawMissedBeats(PlotCanvas &canvas, const std::vector<EventColumn> &missedBeats)
{
    std::string &svg = canvas.svg();
    for (const EventColumn &column : missedBeats) {
        svg += "<path class=\"missed-beat\" data-count=\"" + std::to_string(column.count)
               + "\" d=\"M";
        appendPx(svg, canvas.xAt((column.start + column.end) / 2));
        svg += ",244v-7\" fill=\"none\" stroke=\"";
        svg += PlotColour::MissedBeat;
        svg += "\" stroke-width=\"2\"><title>";
        svg += countedText(column.count, "missed beat", "missed beats") + " at ";
        svg += xmlEscaped(stretchText(column.start, column.end, canvas.xAxis()));
        svg += "</title></path>\n";
    }
}

bool hasValues(const std::vector<PlotPoint> &points)
{
    return std::any_of(points.begin(), points.end(), [](const PlotPoint &point) {
        return std::isfinite(point.x) && std::isfinite(point.y);
    });
}

bool hasValues(const LinePlot &plot)
{
    return hasValues(plot.points)
           || std::any_of(plot.bits.begin(), plot.bits.end(),
                          [](const LinePlot::BitTrace &bit) { return hasValues(bit.points); });
}

bool expectsBits(const LinePlot &plot)
{
    return std::any_of(plot.bits.begin(), plot.bits.end(),
                       [](const LinePlot::BitTrace &bit) { return bit.expected.has_value(); });
}

} // namespace

std::string svgLinePlot(const LinePlot &plot)
{
    const bool lanes = !plot.bits.empty();
    // The bits' own expectations are their limits.
    const Limits limits = lanes ? Limits(LinePlot{}) : Limits(plot);
    PlotCanvas canvas(plot.id, plot.title, timeAxis(xSpanOf(plot)),
                      lanes ? laneAxis(plot.bits.size()) : yAxisOf(plot, limits));
    canvas.drawGrid();
    drawAllowedBand(canvas, limits);
    drawNoReply(canvas, plot.noReply);
    drawSeries(canvas, plot.points);
    drawBitTraces(canvas, plot.bits);
    drawLimit(canvas, "min", limits.min);
    drawLimit(canvas, "max", limits.max);
    drawLimit(canvas, "equals", limits.equals);
    drawBeyondMarks(canvas, plot.beyond, limits);
    drawFailures(canvas, plot.failures);
    drawMissedBeats(canvas, plot.missedBeats);
    canvas.drawAxes(plot.xLabel, plot.yLabel);
    const bool values = hasValues(plot);
    if (!values)
        canvas.drawNoValues();

    using Mark = PlotCanvas::Mark;
    std::vector<PlotCanvas::LegendEntry> legend;
    if (values)
        legend.push_back({Mark::Line, PlotColour::Series, lanes ? "bits" : "values"});
    if (limits.any())
        legend.push_back({Mark::DashedLine, PlotColour::Limit, plot.limitsLabel});
    if (expectsBits(plot))
        legend.push_back({Mark::DashedLine, PlotColour::Limit, "expected"});
    if (!plot.beyond.empty())
        legend.push_back({Mark::Diamond, PlotColour::Failure, "beyond the limits"});
    if (!plot.failures.empty())
        legend.push_back({Mark::Triangle, PlotColour::Failure, "failed exchanges"});
    if (!plot.missedBeats.empty())
        legend.push_back({Mark::Tick, PlotColour::MissedBeat, "missed beats"});
    if (!plot.noReply.empty())
        legend.push_back({Mark::GreyBand, PlotColour::NoReply, "no reply"});
    canvas.drawLegend(legend);
    return canvas.finished();
}
