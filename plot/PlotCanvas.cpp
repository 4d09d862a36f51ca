/*
 * Builds a plot as SVG text, all of it appended to one string. The constructor opens the root, the
 * draw methods and the plots add their marks, and finished() closes the root and hands the string
 * over, so it comes last. SVG paints in document order: what is drawn later covers what was drawn
 * before. xAt() and yAt() turn values into px by the two axes, and appendPx() writes computed px.
 */
#include "PlotCanvas.h"

#include "PlotTitle.h"
#include "XmlText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

// Far outside the picture, yet short to write.
constexpr double FarthestPx = 1e6;

constexpr double PlotHeight = PlotCanvas::Bottom - PlotCanvas::Top;

// Where VALUE falls between LOW and HIGH, from 0 to 1, or 0 when it cannot
// be told.
double share(double value, double low, double high)
{
    // An axis with low == high divides by zero; the infinity or NaN then counts as 0, as does an
    // infinite value, so the mark stands at the low end.
    const double fraction = (value - low) / (high - low);
    return std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0;
}

// A rough width of a text of the legend's size: enough to place the next
// entry without overlapping, in any font a browser picks.
double legendTextWidth(std::string_view text)
{
    // Each UTF-8 character counts once: bytes other than continuation bytes.
    const auto characters = std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
    // About 6 px a character at font size 11: "limit" counts as 30 px.
    return static_cast<double>(characters) * 6;
}

} // namespace

void appendPx(std::string &svg, double px)
{
    if (!std::isfinite(px))
        px = 0;
    // Bounds the text as well: "-1000000.0" is the longest, well within the 32 chars, so to_chars
    // cannot run out of room.
    px = std::clamp(px, -FarthestPx, FarthestPx);
    std::array<char, 32> text;
    // to_chars ignores the locale, so the decimal point is a '.' everywhere, as SVG needs.
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), px, std::chars_format::fixed, 1);
    std::string_view written(text.data(), static_cast<std::size_t>(result.ptr - text.data()));
    // Trimmed before the test for "-0": -0.04 is written "-0.0", becomes "-0" here and "0" below.
    if (written.ends_with(".0"))
        written.remove_suffix(2);
    if (written == "-0")
        written = "0";
    svg += written;
}

// The area ends at 664 and 244, which leaves 16 px on the right and 56 px below for the tick
// labels and the x label.
PlotCanvas::PlotCanvas(std::string_view id, std::string_view title, Axis x, Axis y)
    : m_x(std::move(x)), m_y(std::move(y))
{
    // As wide as the page, its height by the view box's proportions: the
    // plot scales on a wide screen and prints on A4.
    appendPlotOpening(m_svg, id, title, 680, 300);
}

double PlotCanvas::xAt(double x) const
{
    return Left + share(x, m_x.low, m_x.high) * (Right - Left);
}

double PlotCanvas::yAt(double y) const
{
    // SVG's y grows downwards, so the low end is at Bottom: on an axis from 0 to 10, 2.5 falls at
    // 244 - 0.25 * 200 = 194.
    return Bottom - share(y, m_y.low, m_y.high) * PlotHeight;
}

void PlotCanvas::drawGrid()
{
    // All grid lines share one path, each an M to its start and a V or H across the whole area.
    m_svg += "<path class=\"grid\" fill=\"none\" stroke=\"#E3E3E3\" stroke-width=\"1\" "
             "shape-rendering=\"crispEdges\" d=\"";
    for (const Tick &tick : m_x.ticks) {
        m_svg += 'M';
        appendPx(m_svg, xAt(tick.value));
        m_svg += ",44V244";
    }
    for (const Tick &tick : m_y.ticks) {
        m_svg += "M64,";
        appendPx(m_svg, yAt(tick.value));
        m_svg += "H664";
    }
    m_svg += "\"/>\n";
}

void PlotCanvas::drawAxes(std::string_view xLabel, std::string_view yLabel)
{
    m_svg += "<rect x=\"64\" y=\"44\" width=\"600\" height=\"200\" fill=\"none\" "
             "stroke=\"#333333\" stroke-width=\"1\" shape-rendering=\"crispEdges\"/>\n"
             "<g font-family=\"sans-serif\" font-size=\"10\" fill=\"#444444\" "
             "text-anchor=\"middle\">\n";
    for (const Tick &tick : m_x.ticks) {
        m_svg += "<text x=\"";
        appendPx(m_svg, xAt(tick.value));
        m_svg += "\" y=\"258\">";
        m_svg += xmlEscaped(tick.label);
        m_svg += "</text>\n";
    }
    m_svg += "</g>\n<g font-family=\"sans-serif\" font-size=\"10\" fill=\"#444444\" "
             "text-anchor=\"end\">\n";
    for (const Tick &tick : m_y.ticks) {
        m_svg += "<text x=\"58\" y=\"";
        // The y of a text is its baseline; 3.5 px lower, the digits stand centred on their tick.
        appendPx(m_svg, yAt(tick.value) + 3.5);
        m_svg += "\">";
        m_svg += xmlEscaped(tick.label);
        m_svg += "</text>\n";
    }
    m_svg += "</g>\n<text x=\"364\" y=\"282\" font-family=\"sans-serif\" font-size=\"11\" "
             "fill=\"#222222\" text-anchor=\"middle\">";
    m_svg += xmlEscaped(xLabel);
    if (!m_x.unit.empty()) {
        // "Time" with unit "s" gives "Time (s)", an empty label just "(s)".
        m_svg += xLabel.empty() ? "(" : " (";
        m_svg += xmlEscaped(m_x.unit);
        m_svg += ')';
    }
    // Turned by -90 degrees, a point (x, y) lands at (y, -x): the label is centred at 14 px from
    // the left and 144 px down, halfway between Top and Bottom.
    m_svg += "</text>\n<text transform=\"rotate(-90)\" x=\"-144\" y=\"14\" "
             "font-family=\"sans-serif\" font-size=\"11\" fill=\"#222222\" "
             "text-anchor=\"middle\">";
    m_svg += xmlEscaped(yLabel);
    m_svg += "</text>\n";
}

void PlotCanvas::drawNoValues()
{
    m_svg += "<text class=\"no-values\" x=\"364\" y=\"148\" font-family=\"sans-serif\" "
             "font-size=\"13\" fill=\"#666666\" text-anchor=\"middle\">no values</text>\n";
}

void PlotCanvas::drawLegend(const std::vector<LegendEntry> &entries)
{
    if (entries.empty())
        return;
    m_svg += "<g class=\"legend\" font-family=\"sans-serif\" font-size=\"11\">\n";
    double x = Left;
    constexpr double Row = 34;
    for (const LegendEntry &entry : entries) {
        // A copy as std::string, since a string_view cannot be joined to a literal with +.
        const std::string colour(entry.colour);
        // Each mark stays within the 14 px from x on and between 25 and 35 px down, clear of the
        // text that starts at x + 18.
        switch (entry.mark) {
        case Mark::Line:
        case Mark::DashedLine:
            m_svg += "<path d=\"M";
            appendPx(m_svg, x);
            m_svg += ",30h14\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2\"";
            if (entry.mark == Mark::DashedLine)
                m_svg += " stroke-dasharray=\"4 2\"";
            m_svg += "/>\n";
            break;
        case Mark::Triangle:
            m_svg += "<path d=\"M";
            appendPx(m_svg, x + 3);
            m_svg += ",26h8l-4,7z\" fill=\"" + colour + "\"/>\n";
            break;
        case Mark::Tick:
            m_svg += "<path d=\"M";
            appendPx(m_svg, x + 7);
            m_svg += ",34v-8\" stroke=\"" + colour + "\" stroke-width=\"2\"/>\n";
            break;
        case Mark::GreyBand:
            m_svg += "<rect x=\"";
            appendPx(m_svg, x + 1);
            m_svg += "\" y=\"25\" width=\"12\" height=\"10\" fill=\"" + colour
                     + "\" fill-opacity=\"0.35\"/>\n";
            break;
        case Mark::Diamond:
            m_svg += "<path d=\"M";
            appendPx(m_svg, x + 7);
            m_svg += ",25l5,5l-5,5l-5,-5z\" fill=\"" + colour + "\" stroke=\""
                     + std::string(PlotColour::Outline) + "\" stroke-width=\"1\"/>\n";
            break;
        }
        m_svg += "<text x=\"";
        appendPx(m_svg, x + 18);
        m_svg += "\" y=\"";
        appendPx(m_svg, Row);
        m_svg += "\" fill=\"#222222\">";
        m_svg += xmlEscaped(entry.text);
        m_svg += "</text>\n";
        // Mark and space, text, then a gap of 14 px: after five characters the next entry starts
        // 18 + 30 + 14 = 62 px further on.
        x += 18 + legendTextWidth(entry.text) + 14;
    }
    m_svg += "</g>\n";
}

std::string PlotCanvas::finished()
{
    m_svg += "</svg>\n";
    // A member is not moved from by a plain return; the move saves copying the picture but leaves
    // m_svg unspecified, so nothing may be drawn afterwards.
    return std::move(m_svg);
}
