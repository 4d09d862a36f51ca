/*
 * Checks how a long title is broken into lines and what that does to the picture around it. Titles
 * are drawn through a small histogram or an event strip, and the SVG's root, title and text tags
 * are read back. The expected number of lines comes from titleLines itself, so the tests bind the
 * drawing to that split and not to a given wrapping width.
 */
#include "PlotTitle.h"
#include "SvgPlot.h"

#include "Repeated.h"
#include "SvgTags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Histogram titled(const std::string &title)
{
    Histogram histogram = histogramOf({{1.0, 3}, {2.0, 5}});
    histogram.id = "h";
    histogram.title = title;
    return histogram;
}

TEST(PlotTitle, OfOneLineDrawsThePictureAsItAlwaysHas)
{
    const std::string svg = svgHistogram(titled("Step 1: call times"));
    EXPECT_NE(svg.find("viewBox=\"0 0 680 300\""), std::string::npos);
    EXPECT_NE(svg.find("<text x=\"64\" y=\"18\" font-family=\"sans-serif\" font-size=\"14\" "
                       "font-weight=\"bold\" fill=\"#222222\">Step 1: call times</text>"),
              std::string::npos);
    EXPECT_EQ(svg.find("<tspan"), std::string::npos);
}

// Each line beyond the first grows the picture upwards by a line's height,
// so that the plot area and its marks keep their places below the title.
TEST(PlotTitle, OfSeveralLinesGrowsThePictureAboveItsPlot)
{
    const std::string title = "Step 5 \u201C" + repeated("N", 100) + "\u201D: call times";
    const std::string svg = svgHistogram(titled(title));
    const std::vector<SvgTag> tags = svgTags(svg);
    const std::size_t lines = titleLines(title).size();
    ASSERT_GE(lines, 3u);
    // 17 px for each line after the first: three lines give 34, and so a viewBox of "0 -34 680
    // 334".
    const int above = 17 * int(lines - 1);
    EXPECT_EQ(tags.front().attributes.at("viewBox"),
              "0 -" + std::to_string(above) + " 680 " + std::to_string(300 + above));
    std::vector<std::string> drawn;
    for (const SvgTag &tag : tags)
        if (tag.name == "tspan")
            drawn.push_back(tag.textAfter);
    EXPECT_EQ(drawn.size(), lines);
    // The same plot area as under a title of one line.
    EXPECT_NE(svg.find("<rect x=\"64\" y=\"44\" width=\"600\" height=\"200\""), std::string::npos);
}

TEST(PlotTitle, OfAnEventStripGrowsItAsAPlotsTitle)
{
    EventStrip strip;
    strip.id = "events";
    strip.title = repeated("E", 120);
    strip.xLabel = "time";
    const std::string svg = svgEventStrip(strip);
    const std::vector<SvgTag> tags = svgTags(svg);
    // rfind from position 0 tests for a prefix; a negative top means that the picture grew
    // upwards.
    EXPECT_EQ(tags.front().attributes.at("viewBox").rfind("0 -", 0), 0u)
        << tags.front().attributes.at("viewBox");
    // The title element keeps the text in one piece, however it is broken for drawing.
    EXPECT_NE(svg.find("<title>" + strip.title + "</title>"), std::string::npos);
}

} // namespace
