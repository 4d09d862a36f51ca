#include "RunnerFixture.h"
#include "SupplyMeasurements.h"

#include <regex>
#include <vector>

// The HTML report's steps table: under each step that measures, a row per
// measurement with its statistics, Cpk, misses and limits as the terminal
// gives them, its name and unit shown as text; and a page made from a log
// of the previous release, whose steps say nothing of measurements.
namespace {

using namespace SupplyMeasurements;

class HtmlMeasurementsTableTest : public SupplyMonitorRun
{
protected:
    // The measurements' rows under step STEP's row; none where it has none.
    static std::vector<std::string> measurementRows(const std::string &html, std::size_t step)
    {
        std::size_t at = std::string::npos;
        for (std::size_t row = 0; row < step; ++row)
            if ((at = html.find("<tr class=\"step\"", at + 1)) == std::string::npos)
                return {};
        const std::size_t next = html.find("\n", at) + 1;
        const std::string opening = "<tr class=\"step-measurements\">";
        if (html.compare(next, opening.size(), opening) != 0)
            return {};
        const std::string table = html.substr(next, html.find("</table>", next) - next);
        std::vector<std::string> rows;
        const std::regex row("<tr class=\"measurement\"[^\\n]*</tr>");
        for (std::sregex_iterator it(table.begin(), table.end(), row), end; it != end; ++it)
            rows.push_back((*it)[0]);
        return rows;
    }
};

std::string right(const std::string &content)
{
    return "<td align=\"right\">" + content + "</td>";
}

// The statistics of step 3's six values, from Python's statistics (mean,
// stdev) over the cells scaled: d1 12.011 … 12.600 V, mean 12.125667,
// σ 0.232811, Cpk min(12.5 − mean, mean − 11.5) / 3σ = 0.536; d2 −23.0 …
// −19.8 °C, mean −21.316667, σ 1.144407, Cpk 5.442; d3 3 … 5, mean
// 3.833333, σ 0.752773, Cpk 1.697.
TEST_F(HtmlMeasurementsTableTest, EachMeasurementShowsItsStatisticsCpkMissesAndLimits)
{
    const std::string html = page();
    const std::vector<std::string> rows = measurementRows(html, 3);
    ASSERT_EQ(rows.size(), 4u) << html;
    EXPECT_EQ(rows[0], "<tr class=\"measurement\" data-key=\"d1\"><td>supply &lt;script&gt; &amp; "
                       "&quot;V&quot;</td><td>V &lt;&amp;&gt;</td>"
                           + right("6") + right("12.011") + right("12.126") + right("12.600")
                           + right("0.233") + right("0.54") + right("<strong>1</strong>")
                           + "<td>(11.5 to 12.5)</td></tr>");
    EXPECT_EQ(rows[1], "<tr class=\"measurement\" data-key=\"d2\"><td>temperature</td>"
                       "<td>\u00B0C</td>"
                           + right("6") + right("-23.0") + right("-21.3") + right("-19.8")
                           + right("1.1") + right("5.44") + right("0")
                           + "<td>(-40 to 85)</td></tr>");
    EXPECT_EQ(rows[2], "<tr class=\"measurement\" data-key=\"d3\"><td>d3</td><td></td>" + right("6")
                           + right("3") + right("3.83") + right("5") + right("0.75")
                           + right("1.70") + right("0") + "<td>(0 to 10)</td></tr>");
    // The call times are the clock's: only what they are held to.
    EXPECT_EQ(rows[3].rfind("<tr class=\"measurement\" data-key=\"max_ms\"><td>reply &lt;time&gt;"
                            "</td><td>ms</td>" + right("6"), 0),
              0u)
        << rows[3];
    EXPECT_TRUE(rows[3].ends_with(right("0") + "<td>(at most 1000)</td></tr>")) << rows[3];
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<time"), std::string::npos);
}

// One value is shown alone, as the terminal shows it; a measurement no
// exchange measured says so; a step that measures nothing has no table.
TEST_F(HtmlMeasurementsTableTest, OneValueStandsAloneAndNoValueIsSaid)
{
    const std::string html = page();
    const struct
    {
        std::size_t step;
        std::vector<std::string> rows;
    } cases[] = {
        {1,
         {"<tr class=\"measurement\" data-key=\"version\"><td>library &lt;version&gt;</td><td></td>"
          + right("1") + "<td colspan=\"3\" align=\"center\">1.00</td>" + right("") + right("")
          + right("0") + "<td>(at least 1)</td></tr>"}},
        {2, {}},
        {4,
         {"<tr class=\"measurement\" data-key=\"d1\"><td>supply</td><td>V</td>" + right("0")
          + "<td colspan=\"5\"><i>no value</i></td>" + right("0")
          + "<td>(11.5 to 12.5)</td></tr>"}},
        {5, {}},
    };
    for (const auto &[step, rows] : cases)
        EXPECT_EQ(measurementRows(html, step), rows) << "step " << step;
}

// The previous release wrote no "measurements" on its step lines, nor what
// each exchange measured: its log still makes the page, the steps without
// their measurements and everything else as the run's own.
TEST_F(HtmlMeasurementsTableTest, LogOfThePreviousReleaseMakesThePageWithoutMeasurements)
{
    const std::string during = withoutWritingTime(page());
    std::ofstream old(path("old.jsonl"), std::ios::binary);
    std::size_t stepLines = 0;
    std::istringstream lines(read("run.jsonl"));
    for (std::string text; std::getline(lines, text);) {
        nlohmann::ordered_json line = nlohmann::ordered_json::parse(text);
        stepLines += line.erase("measurements");
        line.erase("measured");
        old << line.dump() << "\n";
    }
    old.close();
    ASSERT_EQ(stepLines, 5u);
    const std::string later = pageFromLog("old.jsonl");
    EXPECT_EQ(later.find("step-measurements"), std::string::npos);
    EXPECT_EQ(later, std::regex_replace(during, std::regex("<tr class=\"step-measurements\">"
                                                           "[\\s\\S]*?</table></td></tr>\n"),
                                        ""));
}

} // namespace
