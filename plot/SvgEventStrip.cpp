/*
 * Turns an event strip into one SVG picture: a row per kind of event that has something to show,
 * over a shared time axis. svgEventStrip picks the rows, derives the height and the time span from
 * them, and then appends the pieces in paint order: opening and title, grid, rows, frame, tick
 * labels, axis name. Later pieces cover earlier ones, so the grid stays behind the marks and the
 * frame lies on top. Both the rows and the grid place times through xAt, which keeps marks in line
 * with their ticks.
 */
#include "SvgPlot.h"

#include "AxisTicks.h"
#include "PlotCanvas.h"
#include "PlotText.h"
#include "PlotTitle.h"
#include "XmlText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The strip shares the plots' left and right edges, so that its marks stand
// above the values they belong with; its height follows its rows.
constexpr double Left = PlotCanvas::Left;
constexpr double Right = PlotCanvas::Right;
constexpr double Top = 30;
constexpr double RowHeight = 28;

double xAt(const Axis &axis, double x)
{
    const double share = (x - axis.low) / (axis.high - axis.low);
    // A time past either end of the axis lands on that edge. The finite check comes first because
    // clamp would pass a NaN through, as 0/0 on an axis without width gives; such a time is drawn
    // at the left edge.
    return Left + (std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0) * (Right - Left);
}

// Events, not columns: two columns holding 3 and 2 events count as 5.
uint64_t countOf(const EventStrip::Row &row)
{
    uint64_t count = 0;
    for (const EventColumn &column : row.events)
        count += column.count;
    return count;
}

bool shown(const EventStrip::Row &row)
{
    return countOf(row) > 0 || !row.stretches.empty();
}

// A shape of the row's kind about X, Y: the same in the row and beside its name.
void appendShape(std::string &svg, EventStrip::Shape shape, double x, double y)
{
    svg += "M";
    switch (shape) {
    case EventStrip::Shape::Triangle:
        appendPx(svg, x - 4);
        svg += ',';
        appendPx(svg, y - 4);
        svg += "h8l-4,8z";
        break;
    case EventStrip::Shape::Square:
        appendPx(svg, x - 3.5);
        svg += ',';
        appendPx(svg, y - 3.5);
        svg += "h7v7h-7z";
        break;
    case EventStrip::Shape::Diamond:
    // A band has no point mark of its own; drawRow draws its legend swatch itself and asks for a
    // diamond for its events.
    case EventStrip::Shape::Band:
        appendPx(svg, x);
        svg += ',';
        appendPx(svg, y - 5);
        svg += "l5,5l-5,5l-5,-5z";
        break;
    }
}

void drawRow(std::string &svg, const EventStrip::Row &row, const Axis &axis, double middle)
{
    const std::string colour(row.colour);
    // Its name, its count and its shape: the legend of the row.
    svg += "<text x=\"";
    appendPx(svg, Left + 4);
    svg += "\" y=\"";
    appendPx(svg, middle - 3);
    svg += "\" font-family=\"sans-serif\" font-size=\"10\" fill=\"#222222\">";
    svg += xmlEscaped(row.label);
    // The number covers events alone, so a row that holds just stretches shows its name without
    // one.
    if (!row.events.empty())
        svg += " (" + std::to_string(countOf(row)) + ")";
    svg += "</text>\n";
    svg += "<path class=\"event-legend\" data-kind=\"" + xmlEscaped(row.kind) + "\" d=\"";
    if (row.shape == EventStrip::Shape::Band) {
        svg += "M";
        appendPx(svg, Left - 18);
        svg += ',';
        appendPx(svg, middle - 5);
        // Leaves the quote of fill-opacity open, as appendShape leaves that of d: the line after
        // the branches closes whichever is open.
        svg += "h12v10h-12z\" fill-opacity=\"0.35";
    } else {
        appendShape(svg, row.shape, Left - 12, middle);
    }
    svg += "\" fill=\"" + colour + "\"/>\n";

    for (const Span &stretch : row.stretches) {
        const double from = xAt(axis, stretch.start);
        svg += "<rect class=\"no-reply\" data-kind=\"" + xmlEscaped(row.kind) + "\" x=\"";
        appendPx(svg, from);
        svg += "\" y=\"";
        appendPx(svg, middle + 1);
        svg += "\" width=\"";
        // A stretch that starts and ends at the same time would have no width, so 3 px is the
        // least drawn.
        appendPx(svg, std::max(xAt(axis, stretch.end) - from, 3.0));
        svg += "\" height=\"10\" fill=\"" + colour + "\" fill-opacity=\"0.35\"><title>"
               + xmlEscaped(row.label + " at " + stretchText(stretch.start, stretch.end, axis))
               + "</title></rect>\n";
    }
    for (const EventColumn &column : row.events) {
        svg += "<path class=\"event-mark\" data-kind=\"" + xmlEscaped(row.kind)
               + "\" data-count=\"" + std::to_string(column.count) + "\" d=\"";
        // Marks sit at their column's midpoint and at middle + 6, half the height of the bands,
        // which run from middle + 1 to middle + 11.
        appendShape(svg, row.shape == EventStrip::Shape::Band ? EventStrip::Shape::Diamond
                                                               : row.shape,
                    xAt(axis, (column.start + column.end) / 2), middle + 6);
        svg += "\" fill=\"" + colour + "\"><title>";
        svg += std::to_string(column.count) + ' ' + xmlEscaped(row.label) + " at "
               + xmlEscaped(stretchText(column.start, column.end, axis));
        svg += "</title></path>\n";
    }
}

} // namespace

std::string svgEventStrip(const EventStrip &strip)
{
    std::vector<const EventStrip::Row *> rows;
    for (const EventStrip::Row &row : strip.rows)
        if (shown(row))
            rows.push_back(&row);
    // Without rows, the height of one is kept for the text at y 46: bottom is 30 + 28 = 58. Two
    // rows give 86.
    const double bottom = Top + RowHeight * double(std::max<std::size_t>(rows.size(), 1));
    const double height = bottom + 36;
    // Columns and stretches count by their start, since an end may be rounded past the last event;
    // xAt holds such an end at the right edge.
    double span = std::isfinite(strip.xSpan) ? strip.xSpan : 0;
    for (const EventStrip::Row &row : strip.rows) {
        for (const EventColumn &column : row.events)
            span = std::max(span, column.start);
        for (const Span &stretch : row.stretches)
            span = std::max(span, stretch.start);
    }
    const Axis axis = timeAxis(span);

    std::string svg;
    appendPlotOpening(svg, strip.id, strip.title, 680, height);
    svg += "<path class=\"grid\" fill=\"none\" stroke=\"#E3E3E3\" stroke-width=\"1\" "
           "shape-rendering=\"crispEdges\" d=\"";
    for (const Tick &tick : axis.ticks) {
        svg += 'M';
        appendPx(svg, xAt(axis, tick.value));
        svg += ",30V";
        appendPx(svg, bottom);
    }
    svg += "\"/>\n";
    if (rows.empty())
        svg += "<text class=\"no-values\" x=\"364\" y=\"46\" font-family=\"sans-serif\" "
               "font-size=\"12\" fill=\"#666666\" text-anchor=\"middle\">no failed exchanges"
               "</text>\n";
    // Row middles fall at 44, 72, 100 and so on.
    for (std::size_t i = 0; i < rows.size(); ++i)
        drawRow(svg, *rows[i], axis, Top + RowHeight * (double(i) + 0.5));
    // The literal x, y and width repeat Left, Top and Right - Left, as the 30 in the grid's path
    // repeats Top; change them together.
    svg += "<rect x=\"64\" y=\"30\" width=\"600\" height=\"";
    appendPx(svg, bottom - Top);
    svg += "\" fill=\"none\" stroke=\"#333333\" stroke-width=\"1\" "
           "shape-rendering=\"crispEdges\"/>\n<g font-family=\"sans-serif\" font-size=\"10\" "
           "fill=\"#444444\" text-anchor=\"middle\">\n";
    for (const Tick &tick : axis.ticks) {
        svg += "<text x=\"";
        appendPx(svg, xAt(axis, tick.value));
        svg += "\" y=\"";
        appendPx(svg, bottom + 14);
        svg += "\">" + xmlEscaped(tick.label) + "</text>\n";
    }
    svg += "</g>\n<text x=\"364\" y=\"";
    appendPx(svg, bottom + 30);
    svg += "\" font-family=\"sans-serif\" font-size=\"11\" fill=\"#222222\" "
           "text-anchor=\"middle\">"
           + xmlEscaped(strip.xLabel) + " (" + xmlEscaped(axis.unit) + ")</text>\n</svg>\n";
    return svg;
}
