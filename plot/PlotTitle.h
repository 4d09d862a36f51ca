#pragma once

#include <string>
#include <string_view>
#include <vector>

// A plot's title, drawn in the picture so that the picture tells what it
// shows wherever it is copied, and in lines as wide as the plot area: a step's
// or a measurement's name from a sequence may be longer than the paper is
// wide, without a space, and SVG cuts what runs past its edge.

// TITLE in lines that fit the plot area's width in bold sans-serif type of
// the title's size, by the widest fonts a browser picks for it (DejaVu Sans
// and Liberation Sans): broken at spaces, and within a word too wide for a
// line of its own. A line broken at a space keeps the space at its end, so
// that the lines joined are TITLE again.
std::vector<std::string> titleLines(std::string_view title);

// Opens the picture WIDTH × HEIGHT px: the root with data-plot="ID", the title
// as text for readers that do not see it, and drawn. A title of several lines
// grows the picture upwards by its lines beyond the first (its view box
// starts above 0), so that all below the title keeps its place; a title of one
// line draws the picture as it always has.
void appendPlotOpening(std::string &svg, std::string_view id, std::string_view title,
                       double width, double height);
