#include "RunnerFixture.h"
#include "SupplyMeasurements.h"

#include <cmath>
#include <regex>
#include <vector>

// The HTML report's plots of a step's measurements: each titled by its
// name, its unit on the value axis, its values drawn as they are measured
// (scaled, a signed cell signed) between its limits in that unit; the same
// when the page is made again from the run's log.
namespace {

using namespace SupplyMeasurements;

class HtmlMeasurementPlotsTest : public SupplyMonitorRun
{
protected:
    // The plot DATA_PLOT of step STEP's section, whole; empty where none.
    static std::string plotOf(const std::string &html, int step, const std::string &dataPlot)
    {
        const std::string opening = "<section class=\"step-plots\" id=\"step-"
                                    + std::to_string(step) + "\">";
        const std::size_t at = html.find(opening);
        if (at == std::string::npos)
            return {};
        const std::string section = html.substr(at, html.find("</section>", at) - at);
        std::smatch plot;
        const std::regex svg("<svg[^>]*data-plot=\"" + dataPlot + "\"[\\s\\S]*?</svg>");
        return std::regex_search(section, plot, svg) ? plot[0].str() : std::string();
    }

    // The heights in px of the points the series is drawn through.
    static std::vector<double> seriesHeights(const std::string &svg)
    {
        std::smatch polyline;
        if (!std::regex_search(svg, polyline, std::regex("class=\"series\"[^>]*points=\"([^\"]*)\"")))
            return {};
        std::vector<double> heights;
        const std::string points = polyline[1];
        const std::regex point("[-0-9.]+,([-0-9.]+)");
        for (std::sregex_iterator it(points.begin(), points.end(), point), end; it != end; ++it)
            heights.push_back(std::stod((*it)[1]));
        return heights;
    }

    // The height in px of the dashed limit line NAME ("min", "max").
    static double limitHeight(const std::string &svg, const std::string &name)
    {
        std::smatch line;
        if (!std::regex_search(svg, line,
                               std::regex("data-limit=\"" + name + "\" d=\"M64,([-0-9.]+)H664")))
            return NAN;
        return std::stod(line[1]);
    }
};

TEST_F(HtmlMeasurementPlotsTest, PlotsAreTitledByTheMeasurementsNameWithItsUnitOnTheAxis)
{
    const std::string html = page();
    const std::string heading = "Step 3 \u201Csupply\u201D: ";
    const struct
    {
        const char *plot;
        std::string title;
        std::string axis;
    } cases[] = {
        {"d1", "supply &lt;script&gt; &amp; &quot;V&quot;",
         "supply &lt;script&gt; &amp; &quot;V&quot; (V &lt;&amp;&gt;)"},
        {"d2", "temperature", "temperature (\u00B0C)"},
        // Unnamed and without a unit: called by its key, as before.
        {"d3", "d3", "d3"},
        // The status bits are a check, not a measurement: as they were.
        {"status", "status &amp; 03h", "status &amp; 03h"},
        {"call-time", "reply &lt;time&gt;", "reply &lt;time&gt; (ms)"},
        {"call-time-histogram", "exchanges by reply &lt;time&gt;", "reply &lt;time&gt; (ms)"},
    };
    for (const auto &[plot, title, axis] : cases) {
        const std::string svg = plotOf(html, 3, plot);
        ASSERT_FALSE(svg.empty()) << plot;
        EXPECT_NE(svg.find("<title>" + heading + title + "</title>"), std::string::npos)
            << plot << "\n" << svg;
        EXPECT_NE(svg.find(">" + axis + "</text>"), std::string::npos) << plot << "\n" << svg;
    }
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<time"), std::string::npos);
}

// Each point drawn lies where one of the measured values lies against the
// limit lines, the least and the greatest value among them: a raw cell in
// millivolts, or a signed one read as unsigned, would lie far beyond them.
TEST_F(HtmlMeasurementPlotsTest, ValuesAreDrawnScaledAndSignedBetweenTheirLimitsInTheirUnit)
{
    const std::string html = page();
    std::vector<double> volts, degrees, d3;
    for (std::size_t send = 0; send < Sends; ++send) {
        volts.push_back(Millivolts[send] * 0.001);
        degrees.push_back(SignedTenthsOfADegree[send] * 0.1);
        d3.push_back(D3[send]);
    }
    const struct
    {
        const char *plot;
        std::vector<double> values;
        double min, max;
    } cases[] = {{"d1", volts, 11.5, 12.5}, {"d2", degrees, -40, 85}, {"d3", d3, 0, 10}};
    for (const auto &[plot, values, min, max] : cases) {
        const std::string svg = plotOf(html, 3, plot);
        const double minAt = limitHeight(svg, "min");
        const double maxAt = limitHeight(svg, "max");
        ASSERT_GT(minAt, maxAt) << plot << ": the min line below the max line\n" << svg;
        const auto heightOf = [&](double value) {
            return maxAt + (max - value) * (minAt - maxAt) / (max - min);
        };
        const std::vector<double> drawn = seriesHeights(svg);
        ASSERT_FALSE(drawn.empty()) << plot << "\n" << svg;
        // The px are written to the tenth, the limit lines' too.
        constexpr double Near = 0.2;
        for (double at : drawn)
            EXPECT_TRUE(std::any_of(values.begin(), values.end(),
                                    [&](double value) { return std::fabs(heightOf(value) - at) < Near; }))
                << plot << ": a point at " << at << " px is none of the values";
        const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
        EXPECT_NEAR(*std::max_element(drawn.begin(), drawn.end()), heightOf(*lowest), Near) << plot;
        EXPECT_NEAR(*std::min_element(drawn.begin(), drawn.end()), heightOf(*highest), Near) << plot;
    }
}

TEST_F(HtmlMeasurementPlotsTest, PageFromTheLogIsThePageOfTheRun)
{
    const std::string during = withoutWritingTime(page());
    ScriptedLibrary::clearCalls();
    EXPECT_EQ(pageFromLog("run.jsonl"), during);
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    EXPECT_NE(during.find("supply &lt;script&gt;"), std::string::npos);
}

} // namespace
