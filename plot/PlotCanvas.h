#pragma once

#include "AxisTicks.h"
#include "M4Series.h"

#include <string>
#include <string_view>
#include <vector>

// A px coordinate or length as SVG text: at most one decimal, no "-0", and
// the same text on every system.
void appendPx(std::string &svg, double px);

// What the line plot and the histogram draw alike: the picture of 680 × 300
// px (scaled to the page's width), its plot area of one px per M4Series
// column, the grid, the axes and their labels, the title and the legend.
// The plots append their marks in between. The texts of the markup name the area's edges as these do.
class PlotCanvas
{
public:
    static constexpr double Left = 64;
    static constexpr double Right = Left + M4Series::DefaultColumns;
    static constexpr double Top = 44;
    static constexpr double Bottom = 244;

    // Opens the picture: the root and its title.
    PlotCanvas(std::string_view id, std::string_view title, Axis x, Axis y);

    // Where a value falls, kept inside the plot area.
    double xAt(double x) const;
    double yAt(double y) const;
    const Axis &xAxis() const { return m_x; }

    // The picture so far, for the plots to append their marks to.
    std::string &svg() { return m_svg; }

    void drawGrid();
    // The frame, the ticks' labels and the axes' labels; the x label gets
    // the x axis' unit appended.
    void drawAxes(std::string_view xLabel, std::string_view yLabel);
    void drawNoValues();

    enum class Mark { Line, DashedLine, Triangle, Tick, GreyBand, Diamond };
    struct LegendEntry {
        Mark mark;
        std::string_view colour;
        std::string_view text;
    };
    // The entries in a row above the plot area.
    void drawLegend(const std::vector<LegendEntry> &entries);

    // The whole picture, closed.
    std::string finished();

private:
    Axis m_x;
    Axis m_y;
    std::string m_svg;
};

// The Okabe–Ito colours, which readers with any kind of colour vision tell
// apart.
namespace PlotColour {
inline constexpr std::string_view Series = "#0072B2";
inline constexpr std::string_view Limit = "#E69F00";
inline constexpr std::string_view Failure = "#D55E00";
// Outlines a mark so that its shape shows on any fill.
inline constexpr std::string_view Outline = "#000000";
inline constexpr std::string_view MissedBeat = "#CC79A7";
inline constexpr std::string_view NoReply = "#999999";
inline constexpr std::string_view Code = "#009E73";
inline constexpr std::string_view CallTime = "#E69F00";
} // namespace PlotColour
