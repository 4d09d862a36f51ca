#include "LinePlots.h"

#include "M4Series.h"
#include "PlotCanvas.h"
#include "SvgPlot.h"
#include "XmlText.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// The limits are drawn on a histogram when all it spans is at most this
// many times what the means span.
constexpr double LimitsWithinWidths = 5;

// Bars this wide in px or wider carry their count of units.
constexpr double CountedBarPx = 12;
constexpr double CountInsideBarPx = 14;

// Ticks every so many bins, the fewest that leave at most about a dozen
// labels: every hour to every half day, every day to every four weeks.
std::size_t binsPerTick(std::size_t bins, bool byHour)
{
    static constexpr std::size_t hours[] = {1, 2, 3, 4, 6, 12};
    static constexpr std::size_t days[] = {1, 2, 7, 14, 28};
    const std::span<const std::size_t> steps = byHour ? std::span<const std::size_t>(hours)
                                                      : std::span<const std::size_t>(days);
    for (const std::size_t step : steps)
        if (bins <= 12 * step)
            return step;
    return (bins + 11) / 12;
}

// The bins' axis: bin I from I to I + 1, ticks at the bins' starts labelled
// by the hour ("06:00") or by the month and day ("03-28").
Axis binAxis(const YieldTimeline &timeline)
{
    Axis axis;
    axis.low = 0;
    axis.high = double(std::max<std::size_t>(timeline.bins.size(), 1));
    const std::size_t every = binsPerTick(timeline.bins.size(), timeline.byHour);
    for (std::size_t i = 0; i < timeline.bins.size(); i += every) {
        const std::string &label = timeline.bins[i].label;
        axis.ticks.push_back({double(i), timeline.byHour ? label.substr(11, 5) : label.substr(5)});
    }
    return axis;
}

void drawYieldBars(PlotCanvas &canvas, const YieldTimeline &timeline)
{
    std::string &svg = canvas.svg();
    for (std::size_t i = 0; i < timeline.bins.size(); ++i) {
        const YieldBin &bin = timeline.bins[i];
        if (bin.firstPass.of == 0)
            continue;
        const double share = 100.0 * double(bin.firstPass.passed) / double(bin.firstPass.of);
        double from = canvas.xAt(double(i));
        double to = canvas.xAt(double(i + 1));
        if (to - from > 3) {
            from += 0.5;
            to -= 0.5;
        }
        const double top = canvas.yAt(share);
        svg += "<rect class=\"yield-bar\" data-start=\"" + std::to_string(bin.startUtcMs)
               + "\" data-passed=\"" + std::to_string(bin.firstPass.passed) + "\" data-of=\""
               + std::to_string(bin.firstPass.of) + "\" x=\"";
        appendPx(svg, from);
        svg += "\" y=\"";
        appendPx(svg, top);
        svg += "\" width=\"";
        appendPx(svg, to - from);
        svg += "\" height=\"";
        appendPx(svg, PlotCanvas::Bottom - top);
        svg += "\" fill=\"";
        svg += PlotColour::Series;
        svg += "\"><title>";
        svg += xmlEscaped(bin.label) + ": " + std::to_string(bin.firstPass.passed) + " of "
               + std::to_string(bin.firstPass.of) + " units passed first time";
        svg += "</title></rect>\n";
        if (to - from >= CountedBarPx) {
            // Inside the bar's top where it is tall enough, in white, so that
            // a bar of 100 % keeps its count off the frame; above it else.
            const bool inside = PlotCanvas::Bottom - top >= CountInsideBarPx;
            svg += "<text class=\"yield-count\" x=\"";
            appendPx(svg, (from + to) / 2);
            svg += "\" y=\"";
            appendPx(svg, inside ? top + 10 : top - 3);
            svg += std::string("\" font-family=\"sans-serif\" font-size=\"9\" fill=\"")
                   + (inside ? "#FFFFFF" : "#222222") + "\" text-anchor=\"middle\">"
                   + std::to_string(bin.firstPass.of) + "</text>\n";
        }
    }
}

std::string measurementTitle(const LineMeasurementFigures &m, const std::string &what)
{
    return m.sequence + ", " + m.step + ": " + m.name + ", " + what;
}

std::string valueLabel(const LineMeasurementFigures &m, const std::string &what)
{
    return m.unit.empty() ? what : what + " (" + m.unit + ")";
}

std::string histogramOf(const LineMeasurementFigures &m)
{
    std::vector<std::pair<double, uint64_t>> counts;
    counts.reserve(m.chart->means.size());
    double low = m.chart->means.front().second;
    double high = low;
    for (const auto &[at, mean] : m.chart->means) {
        counts.emplace_back(mean, 1);
        low = std::min(low, mean);
        high = std::max(high, mean);
    }
    std::vector<double> limits;
    const double valuesWidth = high - low;
    for (const auto &limit : {m.low, m.high}) {
        if (limit && std::isfinite(*limit)) {
            limits.push_back(*limit);
            low = std::min(low, *limit);
            high = std::max(high, *limit);
        }
    }
    // Bins no finer than a fiftieth of what the means and the limits span,
    // so that the limits are on the axis, as long as the means keep a fifth
    // of it, wide enough to show their shape; limits farther off are told
    // in the legend.
    const double resolution = high - low <= LimitsWithinWidths * valuesWidth ? (high - low) / 50 : 0;
    Histogram histogram = readableHistogramReaching(counts, resolution, limits);
    histogram.id = "measurement-histogram";
    histogram.title = measurementTitle(m, "units by their mean");
    histogram.xLabel = valueLabel(m, "each unit's mean");
    histogram.yLabel = "units";
    histogram.low = m.low;
    histogram.high = m.high;
    return svgHistogram(histogram);
}

// The units' means over the time since the first of their runs, reduced as
// the run report's plots are, the limits dashed and the centre line between
// them; each mean beyond them marked, none left out by the reduction.
std::string controlChartOf(const LineMeasurementFigures &m)
{
    const ControlChart &chart = *m.chart;
    const int64_t first = chart.means.front().first;
    M4Series series;
    LinePlot plot;
    for (const auto &[at, mean] : chart.means) {
        const double x = double(at - first) / 1000.0;
        series.add(x, mean);
        if (chart.isBeyond(mean))
            plot.beyond.push_back({x, mean});
    }
    plot.id = "control-chart";
    plot.title = measurementTitle(m, "each unit's mean");
    plot.xLabel = "time since the first unit's run";
    plot.yLabel = valueLabel(m, "mean");
    plot.xSpan = double(chart.means.back().first - first) / 1000.0;
    plot.points = series.points();
    plot.min = chart.lower;
    plot.max = chart.upper;
    plot.equals = chart.centre;
    plot.limitsLabel = "centre line and limits";
    return svgLinePlot(plot);
}

} // namespace

std::string yieldTimelinePlot(const YieldTimeline &timeline, const std::string &zone)
{
    PlotCanvas canvas("yield-over-time",
                      std::string("First-pass yield by ") + (timeline.byHour ? "hour" : "day")
                          + ", units on each bar",
                      binAxis(timeline), valueAxis(0, 100));
    canvas.drawGrid();
    drawYieldBars(canvas, timeline);
    const std::string from = timeline.bins.empty() ? "" : timeline.bins.front().label;
    canvas.drawAxes((timeline.byHour ? "hour from " : "day from ") + from + ", " + zone,
                    "first-pass yield (%)");
    return canvas.finished();
}

std::string measurementPlots(const LineMeasurementFigures &m)
{
    return histogramOf(m) + controlChartOf(m);
}
