/*
 * Checks the line plot and the histogram through the SVG text they produce, and histogramOf
 * through the bins it returns. One helper builds a plot with limits, failures, missed beats and
 * stretches without a reply, and many tests draw it, some after changing a field or two. Small
 * readers then turn the SVG back into tags, texts and coordinates. The plot area they measure
 * against runs from x 64 to 664 and from y 44 to 244, with y growing downwards.
 */
#include "SvgPlot.h"

#include "CommaLocale.h"
#include "M4Series.h"
#include "Occurrences.h"
#include "SvgTags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
// Ends inside the data-plot attribute, so that a test can append its plot's id and what follows.
constexpr const char *rootTag =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 680 300\" width=\"100%\" "
    "role=\"img\" data-plot=\"";

// Compares the whole text as it stands in the file, with entities not decoded. So "values" does
// not match "no values", and a label with an ampersand has to be asked for as "&amp;".
bool hasText(const std::string &svg, const std::string &text)
{
    const auto tags = svgTags(svg);
    return std::any_of(tags.begin(), tags.end(),
                       [&](const SvgTag &tag) { return tag.textAfter == text; });
}

struct Coordinates {
    std::vector<double> x;
    std::vector<double> y;
};

// Empty unless there is exactly one series, so callers check for that before they take a minimum
// or maximum.
Coordinates polylinePoints(const std::string &svg)
{
    Coordinates coordinates;
    const auto series = tagsOfClass(svg, "series");
    if (series.size() != 1)
        return coordinates;
    std::istringstream points(series.front().attributes.at("points"));
    // A stream starts with the global locale; the classic one reads "0.5" whatever that is.
    points.imbue(std::locale::classic());
    double x = 0;
    double y = 0;
    char comma = 0;
    while (points >> x >> comma >> y) {
        coordinates.x.push_back(x);
        coordinates.y.push_back(y);
    }
    return coordinates;
}

// The y of a horizontal line drawn as "M64,Y H664".
double lineY(const SvgTag &tag)
{
    const std::string &d = tag.attributes.at("d");
    return std::stod(d.substr(d.find(',') + 1));
}

// A step of a minute that drew everything a line plot can.
LinePlot everyKindOfMark()
{
    LinePlot plot;
    plot.id = "d1";
    plot.title = "D1 of the pump";
    plot.xLabel = "time since the step started";
    plot.yLabel = "D1 (bar)";
    plot.xSpan = 60;
    // 600 samples climbing from 2 to 2.9 and falling back each second, all between the limits of
    // 1.5 and 3.5.
    M4Series series;
    for (int i = 0; i < 600; ++i)
        series.add(i * 0.1, 2 + (i % 10) * 0.1);
    plot.points = series.points();
    plot.min = 1.5;
    plot.max = 3.5;
    plot.equals = 2.5;
    plot.failures = {{12.3, 12.4, 4}, {20, 20.1, 1}, {59.9, 60, 2}};
    plot.missedBeats = {{5, 5.1, 1}, {33.3, 33.4, 3}};
    // The second stretch lasts 0.0001 s, at most a thousandth of a px on this axis, and so tests
    // the least width a stretch is drawn with.
    plot.noReply = {{40, 45.5}, {50, 50.0001}};
    return plot;
}

TEST(SvgLinePlot, OpensWithTheRootAndItsTitle)
{
    const std::string svg = svgLinePlot(everyKindOfMark());
    // A match at position 0 is asked for, so nothing may come before the root tag.
    EXPECT_EQ(svg.rfind(std::string(rootTag) + "d1\" class=\"plot\">\n<title>D1 of the pump</title>",
                        0),
              0u)
        << svg.substr(0, 300);
    EXPECT_TRUE(hasText(svg, "D1 of the pump"));
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    EXPECT_EQ(occurrences(svg, "<svg"), 1u);
}

TEST(SvgLinePlot, MarksEachEventWithItsCount)
{
    const std::string svg = svgLinePlot(everyKindOfMark());
    // Marks and events differ: three failure marks stand for 4 + 1 + 2 = 7 failures, two
    // missed-beat marks for 1 + 3 = 4.
    EXPECT_EQ(tagsOfClass(svg, "failure-mark").size(), 3u);
    EXPECT_EQ(dataCountSum(svg, "failure-mark"), 7u);
    EXPECT_EQ(tagsOfClass(svg, "missed-beat").size(), 2u);
    EXPECT_EQ(dataCountSum(svg, "missed-beat"), 4u);
    EXPECT_EQ(tagsOfClass(svg, "no-reply").size(), 2u);
    EXPECT_EQ(tagsOfClass(svg, "series").size(), 1u);
    // min, max and equals draw a line each; the band is a single shape.
    EXPECT_EQ(tagsOfClass(svg, "limit").size(), 3u);
    EXPECT_EQ(tagsOfClass(svg, "allowed-band").size(), 1u);
}

TEST(SvgLinePlot, EventsTellTheirCountAndTimeOnHover)
{
    const std::string svg = svgLinePlot(everyKindOfMark());
    EXPECT_TRUE(hasText(svg, "4 failed exchanges at 12.3\u201312.4 s"));
    EXPECT_TRUE(hasText(svg, "1 failed exchange at 20\u201320.1 s"));
    EXPECT_TRUE(hasText(svg, "3 missed beats at 33.3\u201333.4 s"));
    EXPECT_TRUE(hasText(svg, "no reply at 40\u201345.5 s"));
    EXPECT_TRUE(hasText(svg, "max 3.5"));
}

TEST(SvgLinePlot, EveryMarkStaysInThePlotArea)
{
    const std::string svg = svgLinePlot(everyKindOfMark());
    for (const SvgTag &rect : tagsOfClass(svg, "no-reply")) {
        const double x = std::stod(rect.attributes.at("x"));
        const double width = std::stod(rect.attributes.at("width"));
        EXPECT_GE(x, 64);
        EXPECT_GE(width, 1);
        // The area ends at 664; the 0.05 allows for the rounding of numbers written as decimals.
        EXPECT_LE(x + width, 664.05);
    }
    const Coordinates points = polylinePoints(svg);
    ASSERT_FALSE(points.x.empty());
    EXPECT_GE(*std::min_element(points.x.begin(), points.x.end()), 64);
    EXPECT_LE(*std::max_element(points.x.begin(), points.x.end()), 664);
    // Strict, unlike x: the line may start and end on the area's sides but must keep clear of its
    // top and bottom.
    EXPECT_GT(*std::min_element(points.y.begin(), points.y.end()), 44);
    EXPECT_LT(*std::max_element(points.y.begin(), points.y.end()), 244);
}

TEST(SvgLinePlot, NamesInTheLegendOnlyTheKindsDrawn)
{
    LinePlot plot = everyKindOfMark();
    std::string svg = svgLinePlot(plot);
    for (const char *kind : {"values", "limits", "failed exchanges", "missed beats", "no reply"})
        EXPECT_TRUE(hasText(svg, kind)) << kind;

    // The same plot with its marks taken away, so that a legend entry still there cannot come from
    // the data.
    plot.min.reset();
    plot.max.reset();
    plot.equals.reset();
    plot.failures.clear();
    plot.missedBeats.clear();
    plot.noReply.clear();
    svg = svgLinePlot(plot);
    EXPECT_TRUE(hasText(svg, "values"));
    for (const char *kind : {"limits", "failed exchanges", "missed beats", "no reply"})
        EXPECT_FALSE(hasText(svg, kind)) << kind;
    EXPECT_TRUE(tagsOfClass(svg, "limit").empty());
    EXPECT_TRUE(tagsOfClass(svg, "allowed-band").empty());
}

TEST(SvgLinePlot, UsesPresentationAttributesOnly)
{
    const std::string svg = svgLinePlot(everyKindOfMark());
    EXPECT_EQ(svg.find("<style"), std::string::npos);
    EXPECT_EQ(svg.find("style="), std::string::npos);
    EXPECT_EQ(svg.find("<script"), std::string::npos);
    // A number that is not finite would be printed as "nan" or "inf" and make the attribute
    // unreadable, so the values are searched as text.
    for (const SvgTag &tag : svgTags(svg)) {
        for (const auto &[name, value] : tag.attributes) {
            EXPECT_NE(name, "style");
            EXPECT_EQ(value.find("nan"), std::string::npos) << name;
            EXPECT_EQ(value.find("inf"), std::string::npos) << name;
        }
    }
}

TEST(SvgLinePlot, EscapesEveryText)
{
    LinePlot plot;
    plot.id = "a\"b<c";
    plot.title = "Pump <1> & \"valve\" 'č' \u2013 Příliš žluťoučký kůň";
    plot.xLabel = "x & y";
    plot.yLabel = "<ms>";
    plot.points = {{0, 1}, {1, 2}};
    const std::string svg = svgLinePlot(plot);
    EXPECT_NE(svg.find("data-plot=\"a&quot;b&lt;c\""), std::string::npos);
    // Twice: in the title element and in the title drawn on the picture.
    EXPECT_EQ(occurrences(svg, "Pump &lt;1&gt; &amp; &quot;valve&quot; &apos;č&apos; \u2013 "
                               "Příliš žluťoučký kůň"),
              2u);
    EXPECT_EQ(svg.find("<1>"), std::string::npos);
    EXPECT_TRUE(hasText(svg, "x &amp; y (s)"));
    EXPECT_TRUE(hasText(svg, "&lt;ms&gt;"));
}

TEST(SvgLinePlot, AppendsTheTimeUnitToTheXLabel)
{
    // The unit follows xSpan, not the points, which still cover one minute: 1800 s is told in
    // minutes and 36000 s in hours.
    LinePlot plot = everyKindOfMark();
    plot.xSpan = 1800;
    EXPECT_TRUE(hasText(svgLinePlot(plot), "time since the step started (min)"));
    plot.xSpan = 36000;
    EXPECT_TRUE(hasText(svgLinePlot(plot), "time since the step started (h)"));
}

TEST(SvgLinePlot, IsTheSameBytesForTheSameInputInAnyLocale)
{
    const LinePlot plot = everyKindOfMark();
    // Drawn before the locale changes, to compare with what is drawn under it.
    const std::string first = svgLinePlot(plot);
    EXPECT_EQ(svgLinePlot(plot), first);
    const CommaLocale comma;
    // Reported as skipped, not passed, because without such a locale the comparison below would
    // prove nothing. The same input drawn twice has been compared by then.
    if (!comma.active())
        GTEST_SKIP() << "no Czech or German locale installed";
    EXPECT_EQ(svgLinePlot(plot), first) << comma.name();
}

TEST(SvgLinePlot, WithoutValuesDrawsTheAxesAndSaysSo)
{
    LinePlot plot;
    plot.id = "status";
    plot.title = "status";
    plot.xLabel = "time since the step started";
    plot.xSpan = 90;
    // One point has no y and the other no finite x; neither counts as a value.
    plot.points = {{1, notANumber}, {infinity, 2}};
    const std::string svg = svgLinePlot(plot);
    EXPECT_TRUE(hasText(svg, "no values"));
    EXPECT_TRUE(tagsOfClass(svg, "series").empty());
    EXPECT_TRUE(hasText(svg, "time since the step started (s)"));
    for (const char *tick : {"0", "15", "90"})
        EXPECT_TRUE(hasText(svg, tick)) << tick;
    // The legend's entry is meant; the "no values" expected above is another text.
    EXPECT_FALSE(hasText(svg, "values"));

    // One finite point is enough to count as having values.
    plot.points = {{1, 2}};
    EXPECT_FALSE(hasText(svgLinePlot(plot), "no values"));
}

TEST(SvgLinePlot, LimitsFarFromTheValuesStayInsideTheArea)
{
    LinePlot plot;
    plot.xSpan = 10;
    // The values span 0.2 and the limits 120, so an axis fitted to the values alone would put both
    // lines outside the area.
    plot.points = {{0, 0.4}, {5, 0.6}, {10, 0.5}};
    plot.min = -20;
    plot.max = 100;
    const std::string svg = svgLinePlot(plot);
    const auto limits = tagsOfClass(svg, "limit");
    ASSERT_EQ(limits.size(), 2u);
    for (const SvgTag &limit : limits) {
        SCOPED_TRACE(limit.attributes.at("data-limit"));
        EXPECT_GT(lineY(limit), 44);
        EXPECT_LT(lineY(limit), 244);
    }
    // The lines come in the order min, max, and the greater value has the smaller y.
    EXPECT_LT(lineY(limits[1]), lineY(limits[0]));
}

// A night's repeated send through the series: both one-sample spikes drawn
// where a plot of them alone draws them.
TEST(SvgLinePlot, ANightShowsItsOneSampleSpikes)
{
    M4Series series;
    uint64_t noise = 2744;
    for (int i = 0; i < 360000; ++i) {
        noise = noise * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top four bits give 0 to 15, so the values lie between 12 and 13.5 and the two spikes
        // are the night's extremes.
        const double y = i == 200001 ? 250 : i == 99999 ? -200 : 12 + (noise >> 60) * 0.1;
        series.add(i * 0.1, y);
    }
    LinePlot night;
    night.xSpan = 36000;
    night.points = series.points();
    LinePlot spikes;
    spikes.xSpan = 36000;
    // The same lowest and highest value as the night, so that both plots are expected to scale y
    // alike. The first point, -200, gives the largest y and the second, 250, the smallest.
    spikes.points = {{0, -200}, {36000, 250}};

    const std::string svg = svgLinePlot(night);
    const Coordinates drawn = polylinePoints(svg);
    const Coordinates spikesAlone = polylinePoints(svgLinePlot(spikes));
    ASSERT_FALSE(drawn.y.empty());
    ASSERT_EQ(spikesAlone.y.size(), 2u);
    EXPECT_EQ(*std::max_element(drawn.y.begin(), drawn.y.end()), spikesAlone.y[0]);
    EXPECT_EQ(*std::min_element(drawn.y.begin(), drawn.y.end()), spikesAlone.y[1]);
    // M4 keeps at most the first, last, lowest and highest sample of a column.
    EXPECT_LE(drawn.x.size(), 4 * M4Series::DefaultColumns);
    EXPECT_LT(svg.size(), 100000u);
}

// Empty edges mean that the row does not name them; the test's other checks still hold for it.
struct HistogramCase {
    const char *name;
    std::vector<std::pair<double, uint64_t>> valueCounts;
    int bins;
    std::vector<double> edges;
};

void PrintTo(const HistogramCase &row, std::ostream *out)
{
    *out << row.name;
}

class HistogramOfTest : public testing::TestWithParam<HistogramCase> {};

TEST_P(HistogramOfTest, BinsEachValueBetweenRoundEdges)
{
    const HistogramCase &row = GetParam();
    const Histogram histogram = histogramOf(row.valueCounts, row.bins);
    if (!row.edges.empty()) {
        EXPECT_EQ(histogram.edges, row.edges);
    }
    // Values beyond any axis a double can draw count in the outermost bins.
    std::vector<std::pair<double, uint64_t>> valueCounts;
    // Moves finite values such as 1e308 to where they are expected to be counted, so that the
    // recount below agrees with the bins. NaN and infinity pass unchanged and are skipped later.
    for (const auto &[value, count] : row.valueCounts)
        valueCounts.push_back({std::isfinite(value) ? std::clamp(value, -1e300, 1e300) : value, count});
    uint64_t finite = 0;
    for (const auto &[value, count] : valueCounts) {
        if (!std::isfinite(value) || count == 0)
            continue;
        finite += count;
        // Checked before front() and back(), which need an edge to read.
        ASSERT_GE(histogram.edges.size(), 2u);
        EXPECT_GE(value, histogram.edges.front());
        // Strict, as a bin holds its lower edge but not its upper one: the highest value needs an
        // edge above it.
        EXPECT_LT(value, histogram.edges.back());
    }
    if (finite == 0) {
        EXPECT_TRUE(histogram.edges.empty());
        EXPECT_TRUE(histogram.counts.empty());
        return;
    }
    ASSERT_EQ(histogram.counts.size() + 1, histogram.edges.size());
    // Rounding the width may give more bins than asked for. 40 allows 102; 0 is taken as 1, and 1
    // * 5 / 2 + 2 is 4 in whole numbers.
    EXPECT_LE(histogram.counts.size(), static_cast<std::size_t>(std::max(row.bins, 1)) * 5 / 2 + 2);
    uint64_t binned = 0;
    // Counts each bin afresh from the values and its two edges, so a value put into a neighbouring
    // bin shows up in both.
    for (std::size_t bin = 0; bin < histogram.counts.size(); ++bin) {
        uint64_t between = 0;
        for (const auto &[value, count] : valueCounts) {
            if (std::isfinite(value) && value >= histogram.edges[bin]
                && value < histogram.edges[bin + 1])
                between += count;
        }
        EXPECT_EQ(histogram.counts[bin], between) << "bin " << bin;
        binned += histogram.counts[bin];
    }
    // With the bins right one by one, the sum shows that no value fell outside them or was counted
    // twice.
    EXPECT_EQ(binned, finite);
}

std::vector<std::pair<double, uint64_t>> callTimes()
{
    std::vector<std::pair<double, uint64_t>> times;
    // 0 to 49.9 ms. Each thirteenth count is 0, the first among them, so values that never
    // occurred are mixed in.
    for (int tenths = 0; tenths < 500; ++tenths)
        times.push_back({tenths * 0.1, static_cast<uint64_t>(tenths % 13)});
    return times;
}

// Values on each edge of bins 1 ms wide and a hair below it, where the
// quotient of a value by the width can round to the other bin: 0.043 / 0.001
// is 42.99999999999999.
std::vector<std::pair<double, uint64_t>> onEdges()
{
    std::vector<std::pair<double, uint64_t>> values;
    for (int thousandths = 1; thousandths < 600; ++thousandths) {
        values.push_back({thousandths / 1000.0, 1});
        // Counted 2 against the edge's 1, so that a bin's total tells which of the two went
        // astray.
        values.push_back({std::nextafter(thousandths / 1000.0, 0.0), 2});
    }
    return values;
}

// RoundEdges asks for 4 bins over 0.3 to 2.2 and gets 5 of 0.5, from the edge below 0.3 to the one
// above 2.2. HighestValueOnAnEdge needs a third bin, as 2 belongs to [2, 3). In Huge the
// difference of the two values overflows a double. Near 1e16 doubles lie 2 apart, so a fortieth of
// that row's range cannot be told from nothing.
const HistogramCase histogramCases[] = {
    {"Nothing", {}, 40, {}},
    {"OnlyNonFinite", {{notANumber, 3}, {infinity, 1}}, 40, {}},
    {"OnlyZeroCounts", {{1, 0}}, 40, {}},
    {"RoundEdges", {{0.3, 1}, {1.0, 2}, {2.2, 5}}, 4, {0, 0.5, 1, 1.5, 2, 2.5}},
    {"HighestValueOnAnEdge", {{0, 1}, {2, 1}}, 2, {0, 1, 2, 3}},
    {"OneValue", {{12, 7}}, 40, {12, 12.05}},
    {"Zero", {{0, 7}}, 40, {0, 0.05}},
    {"Negative", {{-3.3, 1}, {-0.1, 2}}, 10, {-3.5, -3, -2.5, -2, -1.5, -1, -0.5, 0}},
    {"CallTimes", callTimes(), 40, {}},
    {"OnEdges", onEdges(), 600, {}},
    {"NotAllFinite", {{notANumber, 3}, {4, 1}, {5, 1}, {-infinity, 2}}, 40, {}},
    {"Huge", {{-1e308, 1}, {1e308, 1}}, 40, {}},
    {"NarrowerThanTheValuesRounding", {{1e16, 1}, {1e16 + 2, 1}}, 40, {}},
    {"NoBinsAskedFor", {{1, 1}, {3, 1}}, 0, {}},
};
INSTANTIATE_TEST_SUITE_P(Values, HistogramOfTest, testing::ValuesIn(histogramCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SvgHistogram, DrawsABarPerBinWithItsCount)
{
    Histogram histogram = histogramOf(callTimes());
    histogram.id = "call-time";
    histogram.title = "call times";
    histogram.xLabel = "call time (ms)";
    histogram.yLabel = "exchanges";
    histogram.limit = 45;
    const std::string svg = svgHistogram(histogram);
    EXPECT_EQ(svg.rfind(std::string(rootTag) + "call-time\" class=\"plot\">\n<title>call times</title>", 0),
              0u);
    EXPECT_EQ(tagsOfClass(svg, "bar").size(), histogram.counts.size());
    uint64_t total = 0;
    // Taken from the histogram, so the drawing is checked against its input; the binning has its
    // own test above.
    for (const uint64_t count : histogram.counts)
        total += count;
    EXPECT_EQ(dataCountSum(svg, "bar"), total);
    EXPECT_EQ(tagsOfClass(svg, "limit").size(), 1u);
    EXPECT_TRUE(hasText(svg, "limit 45"));
    EXPECT_FALSE(hasText(svg, "no values"));
    EXPECT_EQ(svgHistogram(histogram), svg);
    EXPECT_EQ(svg.find("style="), std::string::npos);
}

TEST(SvgHistogram, WithoutValuesDrawsTheAxesAndSaysSo)
{
    Histogram histogram = histogramOf({});
    histogram.id = "call-time";
    const std::string svg = svgHistogram(histogram);
    EXPECT_TRUE(hasText(svg, "no values"));
    EXPECT_TRUE(tagsOfClass(svg, "bar").empty());
    EXPECT_TRUE(tagsOfClass(svg, "limit").empty());

    // Edges and counts that do not match draw what matches.
    histogram.edges = {0, 1, 2};
    // Three edges bound two bins, so the last two counts have no place to be drawn.
    histogram.counts = {1, 2, 3, 4};
    EXPECT_EQ(tagsOfClass(svgHistogram(histogram), "bar").size(), 2u);
}

} // namespace
