// A duration drawn on an axis from 0: three seconds' calls that differ by a
// tenth of a millisecond lie on one line, not on a steep climb.

#include "SvgPlot.h"
#include "SvgTags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The y axis' tick labels, top to bottom as drawn: right-aligned at x 58.
std::vector<double> yTickLabels(const std::string &svg)
{
    std::vector<double> labels;
    for (const SvgTag &tag : svgTags(svg)) {
        if (tag.name == "text" && tag.attributes.count("x") && tag.attributes.at("x") == "58")
            labels.push_back(std::stod(tag.textAfter));
    }
    return labels;
}

std::vector<double> drawnYs(const std::string &svg)
{
    std::vector<double> ys;
    const auto series = tagsOfClass(svg, "series");
    if (series.size() != 1)
        return ys;
    std::istringstream points(series.front().attributes.at("points"));
    points.imbue(std::locale::classic());
    double x = 0;
    double y = 0;
    char comma = 0;
    while (points >> x >> comma >> y)
        ys.push_back(y);
    return ys;
}

LinePlot threeSecondCalls(bool fromZero)
{
    LinePlot plot;
    plot.id = "call-time";
    plot.xSpan = 10;
    plot.yFromZero = fromZero;
    for (int i = 0; i < 10; ++i)
        plot.points.push_back({double(i), i % 2 ? 3000.288 : 3000.163});
    return plot;
}

TEST(CallTimeAxis, StartsAtZeroSoThatJitterLooksSmall)
{
    const std::string svg = svgLinePlot(threeSecondCalls(true));
    const std::vector<double> labels = yTickLabels(svg);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(*std::min_element(labels.begin(), labels.end()), 0);
    EXPECT_GE(*std::max_element(labels.begin(), labels.end()), 3000.288);
    // 0.125 ms on an axis of at least 3000 ms over 200 px: under a tenth of a px.
    const std::vector<double> ys = drawnYs(svg);
    ASSERT_GE(ys.size(), 2u);
    EXPECT_LE(*std::max_element(ys.begin(), ys.end()) - *std::min_element(ys.begin(), ys.end()),
              0.1);
}

TEST(CallTimeAxis, OtherValuesKeepTheirOwnRange)
{
    const std::string svg = svgLinePlot(threeSecondCalls(false));
    const std::vector<double> labels = yTickLabels(svg);
    ASSERT_FALSE(labels.empty());
    EXPECT_GT(*std::min_element(labels.begin(), labels.end()), 3000);
    const std::vector<double> ys = drawnYs(svg);
    ASSERT_GE(ys.size(), 2u);
    EXPECT_GT(*std::max_element(ys.begin(), ys.end()) - *std::min_element(ys.begin(), ys.end()),
              100);
}

} // namespace
