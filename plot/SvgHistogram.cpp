#include "SvgPlot.h"

#include "AxisTicks.h"
#include "PlotCanvas.h"
#include "PlotText.h"
#include "XmlText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A count axis that starts at 0 and steps by whole counts at least.
constexpr double FewestCountsShown = 5;

// Edges beyond the counts' bins, or counts beyond the edges', have no place.
std::size_t binsOf(const Histogram &histogram)
{
    // Has to be tested before the subtraction: edges.size() is unsigned, and 0 - 1 would wrap to a
    // huge number. Three edges with five counts make two bins.
    return histogram.edges.size() < 2
               ? 0
               : std::min(histogram.counts.size(), histogram.edges.size() - 1);
}

// The axis spans the bins alone: a limit far beyond them would squeeze the
// bars to slivers, so it is told of in the legend instead.
Axis xAxisOf(const Histogram &histogram)
{
    if (binsOf(histogram) == 0)
        return valueAxis(0, 0);
    const double low = histogram.edges.front();
    const double high = histogram.edges[binsOf(histogram)];
    return std::isfinite(low) && std::isfinite(high) && low < high ? valueAxisWithin(low, high)
                                                                   : valueAxis(low, high);
}

bool onTheAxis(const Axis &axis, double value)
{
    return value >= axis.low && value <= axis.high;
}

// Two slanted strokes across the x axis' start: the axis does not begin at
// 0, so the bars' left edge is no zero.
void drawAxisBreak(PlotCanvas &canvas)
{
    std::string &svg = canvas.svg();
    svg += "<g class=\"axis-break\" fill=\"none\" stroke=\"#333333\" stroke-width=\"1.5\">"
           "<title>the axis starts at ";
    svg += xmlEscaped(plainNumber(canvas.xAxis().low));
    svg += ", not at 0</title><path d=\"M60,244h16\" stroke=\"#FFFFFF\" "
           "stroke-width=\"3\"/><path d=\"M62,249l5,-10M69,249l5,-10\"/></g>\n";
}

void drawBars(PlotCanvas &canvas, const Histogram &histogram)
{
    std::string &svg = canvas.svg();
    for (std::size_t bin = 0; bin < binsOf(histogram); ++bin) {
        const uint64_t count = histogram.counts[bin];
        double from = canvas.xAt(histogram.edges[bin]);
        double to = canvas.xAt(histogram.edges[bin + 1]);
        // Wide bars get a gap between them.
        if (to - from > 3) {
            // Half a px off each side leaves 1 px between neighbours; bars of 3 px or less stay
            // whole.
            from += 0.5;
            to -= 0.5;
        }
        const double top = canvas.yAt(static_cast<double>(count));
        svg += "<rect class=\"bar\" data-count=\"" + std::to_string(count) + "\" x=\"";
        appendPx(svg, from);
        svg += "\" y=\"";
        appendPx(svg, top);
        svg += "\" width=\"";
        // Edges in falling order would give a negative width, which SVG does not allow.
        appendPx(svg, std::max(to - from, 0.0));
        svg += "\" height=\"";
        appendPx(svg, PlotCanvas::Bottom - top);
        svg += "\" fill=\"";
        svg += PlotColour::Series;
        svg += "\"><title>";
        svg += std::to_string(count) + " in ";
        svg += xmlEscaped(plainNumber(histogram.edges[bin]) + "\u2013"
                          + plainNumber(histogram.edges[bin + 1]));
        svg += "</title></rect>\n";
    }
}

void drawLimit(PlotCanvas &canvas, std::string_view name, double limit)
{
    std::string &svg = canvas.svg();
    svg += "<path class=\"limit\" data-limit=\"";
    svg += name;
    svg += "\" d=\"M";
    appendPx(svg, canvas.xAt(limit));
    svg += ",44V244\" fill=\"none\" stroke=\"";
    svg += PlotColour::Limit;
    svg += "\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"><title>";
    svg += name;
    svg += ' ';
    svg += xmlEscaped(plainNumber(limit));
    svg += "</title></path>\n";
}

struct NamedLimit {
    std::string_view name;
    double value;
};

// The limits that can be drawn: a non-finite one has no place on the axis.
std::vector<NamedLimit> limitsOf(const Histogram &histogram)
{
    std::vector<NamedLimit> limits;
    const std::pair<std::string_view, const std::optional<double> *> all[]
        = {{"limit", &histogram.limit}, {"low", &histogram.low}, {"high", &histogram.high}};
    for (const auto &[name, limit] : all) {
        if (*limit && std::isfinite(**limit))
            limits.push_back({name, **limit});
    }
    return limits;
}

} // namespace

std::string svgHistogram(const Histogram &histogram)
{
    uint64_t most = 0;
    uint64_t total = 0;
    for (std::size_t bin = 0; bin < binsOf(histogram); ++bin) {
        most = std::max(most, histogram.counts[bin]);
        total += histogram.counts[bin];
    }
    PlotCanvas canvas(histogram.id, histogram.title, xAxisOf(histogram),
                      valueAxis(0, std::max(static_cast<double>(most), FewestCountsShown)));
    const std::vector<NamedLimit> limits = limitsOf(histogram);
    canvas.drawGrid();
    drawBars(canvas, histogram);
    bool anyShown = false;
    for (const NamedLimit &limit : limits) {
        if (onTheAxis(canvas.xAxis(), limit.value)) {
            drawLimit(canvas, limit.name, limit.value);
            anyShown = true;
        }
    }
    canvas.drawAxes(histogram.xLabel, histogram.yLabel);
    if (total > 0 && canvas.xAxis().low != 0)
        drawAxisBreak(canvas);
    if (total == 0)
        canvas.drawNoValues();
    // A limit off the axis is still told, with its value and its side.
    std::vector<std::string> texts;
    if (anyShown)
        texts.push_back(limits.size() == 1 ? "limit" : "limits");
    for (const NamedLimit &limit : limits) {
        if (!onTheAxis(canvas.xAxis(), limit.value))
            texts.push_back(std::string(limit.name) + ' ' + plainNumber(limit.value)
                            + (limit.value > canvas.xAxis().high ? ", beyond the axis \u2192"
                                                                 : ", \u2190 below the axis"));
    }
    std::vector<PlotCanvas::LegendEntry> legend;
    for (const std::string &text : texts)
        legend.push_back({PlotCanvas::Mark::DashedLine, PlotColour::Limit, text});
    canvas.drawLegend(legend);
    return canvas.finished();
}
