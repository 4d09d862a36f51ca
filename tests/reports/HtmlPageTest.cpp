// The HTML report, told a made-up run: the rows of the run, of each step and
// of the summary as the page shows them, its duration in hours and minutes,
// and each repeated send's plots drawn from the step's own call times.

#include "HtmlReport.h"
#include "MadeUpRun.h"
#include "ReportFileInMemory.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

namespace {

std::string pageOf(const MadeUpRun &run)
{
    std::ostringstream messages;
    ReportErrors errors(messages);
    ReportFileInMemory file(errors);
    HtmlReport report(file);
    run.tell(report);
    EXPECT_FALSE(errors.any()) << messages.str();
    return file.text;
}

// A row of the run's or the summary's table, from its heading on (some
// rows have an id).
std::string runRow(const std::string &heading, const std::string &cell)
{
    return "<th align=\"left\" valign=\"top\">" + heading + "</th><td>" + cell + "</td></tr>\n";
}

// The cells of step INDEX's row after its number and its verdict: its name,
// call, counts, call times and reasons.
std::string stepCells(const std::string &page, std::size_t index)
{
    std::size_t at = std::string::npos;
    for (std::size_t row = 0; row < index; ++row) {
        at = page.find("<tr class=\"step\"", at + 1);
        if (at == std::string::npos)
            return {};
    }
    const std::string row = page.substr(at, page.find("</tr>", at) - at);
    const std::size_t verdictEnd = row.find("</td>", row.find("</td>") + 1);
    return verdictEnd == std::string::npos ? std::string() : row.substr(verdictEnd + 5);
}

TEST(HtmlPageTest, RunsRowsSayWhenItRanHowLongAndOnWhichLibraryVersion)
{
    const std::string page = pageOf(madeUpRun());
    // Shown at the run's own offset from UTC, +01:00, wherever the page is made.
    EXPECT_NE(page.find(runRow("Started", "2026-03-02T09:00:00.000+01:00")), std::string::npos)
        << page;
    EXPECT_NE(page.find(runRow("Ended", "2026-03-02T11:03:12.345+01:00")), std::string::npos);
    EXPECT_NE(page.find(runRow("Duration", "2 h 3 min 12.345 s")), std::string::npos);
    EXPECT_NE(page.find(runRow("Library version", "1.02")), std::string::npos)
        << "the first Version step's, not a later one's";
    EXPECT_NE(page.find(runRow("Unit", "SN-7")), std::string::npos);
    EXPECT_NE(page.find(runRow("Parameters", "address = 2, shown = &quot;90&quot;")),
              std::string::npos);
}

TEST(HtmlPageTest, StepRowsShowCountsCallTimesAndReasons)
{
    const std::string page = pageOf(madeUpRun());
    const std::string right = "<td align=\"right\">";
    EXPECT_EQ(stepCells(page, 1), "<td></td><td>version</td>" + right + "1</td>" + right + "0</td>"
                                      + right + "0.250</td>" + right + "0.250</td>" + right
                                      + "0.250</td>" + right + "0.250</td><td></td>");
    // Each text once, with its exchange: all eleven, past the ten the
    // step's result keeps word for word.
    std::string reasons = "<ul>";
    for (int exchange = 2; exchange <= 12; ++exchange)
        reasons += "<li>d1 " + std::to_string(29 + exchange) + " is above its max 30: exchange "
                   + std::to_string(exchange) + "</li>";
    reasons += "</ul>";
    // 20, 21 … 30 and 100 ms: the median by nearest rank is the 6th, 25.
    EXPECT_EQ(stepCells(page, 3), "<td>meter answers</td><td>send</td>" + right + "12</td>" + right
                                      + "11</td>" + right + "20.000</td>" + right + "25.000</td>"
                                      + right + "100.000</td>" + right + "100.000</td><td>"
                                      + reasons + "</td>");
    // 2 h 3 min 10 s.
    EXPECT_EQ(stepCells(page, 5), "<td>settle</td><td>wait</td><td colspan=\"6\">7390000 ms</td>"
                                  "<td></td>");
    EXPECT_NE(page.find("<tr class=\"step\" data-verdict=\"not run\">"), std::string::npos);
    EXPECT_EQ(stepCells(page, 7), "<td>close</td><td>done</td><td colspan=\"7\">an earlier step "
                                  "stopped the run</td>");
}

// A wait a stop ended shows what it waited, by its duration cut to the
// millisecond, as the log keeps it for the same page made again.
TEST(HtmlPageTest, InterruptedWaitShowsWhatItWaited)
{
    MadeUpRun run = madeUpRun();
    run.steps.resize(5);
    run.steps[4].result.verdict = Verdict::Interrupted;
    run.steps[4].result.duration = std::chrono::microseconds(61'234'999);
    run.summary.verdict = Verdict::Interrupted;
    EXPECT_EQ(stepCells(pageOf(run), 5),
              "<td>settle</td><td>wait</td><td colspan=\"6\">waited 61234 of 7390000 ms</td>"
              "<td></td>");
}

// The run's 18 call times: 0.25 ms the least, 100 ms the most, the 9th of
// them by nearest rank (statistics.median_low) 25 ms.
TEST(HtmlPageTest, SummaryShowsTheRunsCallTimesAndTheFailuresByCode)
{
    const std::string page = pageOf(madeUpRun());
    EXPECT_NE(page.find(runRow("Call time",
                               "min 0.250 ms, median 25.000 ms, p99 100.000 ms, max 100.000 ms")),
              std::string::npos)
        << page;
    EXPECT_NE(page.find(runRow("Steps", "4 passed, 2 failed, 1 not run, of 7")), std::string::npos);
    EXPECT_NE(page.find(runRow("Exchanges", "18, 12 failed")), std::string::npos);
    EXPECT_NE(page.find("<tr class=\"code\"><td align=\"right\">10</td><td>Za\u0159\u00EDzen\u00ED "
                        "neodpov\u00EDd\u00E1</td><td align=\"right\">1</td></tr>"),
              std::string::npos);
    EXPECT_NE(page.find("<td align=\"right\">11</td></tr>"), std::string::npos)
        << "the exchanges that missed a limit";
}

// Each repeated send has its section of plots; its histogram counts every
// one of the step's exchanges, from the step's own call times.
TEST(HtmlPageTest, RepeatedSendsArePlottedFromTheirOwnCallTimes)
{
    const std::string page = pageOf(madeUpRun());
    const std::tuple<int, const char *, int> sections[] = {
        {3, "Step 3 \u201Cmeter answers\u201D: 12 sends, 11 failed, 1 missed beats", 12},
        {6, "Step 6 \u201Cafter settling\u201D: 3 sends, 1 failed, 0 missed beats", 3}};
    for (const auto &[step, heading, sends] : sections) {
        const std::string id = "<section class=\"step-plots\" id=\"step-" + std::to_string(step)
                               + "\">\n<h2>" + heading + "</h2>";
        const std::size_t at = page.find(id);
        ASSERT_NE(at, std::string::npos) << id;
        const std::string section = page.substr(at, page.find("</section>", at) - at);
        const std::regex histogram(R"re(<svg[^>]*data-plot="call-time-histogram"[\s\S]*?</svg>)re");
        std::smatch drawn;
        ASSERT_TRUE(std::regex_search(section, drawn, histogram)) << section;
        const std::string svg = drawn[0];
        int counted = 0;
        const std::regex bar("class=\"bar\"[^>]*data-count=\"([0-9]+)\"");
        for (std::sregex_iterator it(svg.begin(), svg.end(), bar), end; it != end; ++it)
            counted += std::stoi((*it)[1]);
        EXPECT_EQ(counted, sends) << "step " << step;
    }
    EXPECT_EQ(page.find("id=\"step-1\""), std::string::npos) << "a single call has no plots";
}

struct DurationCase
{
    std::chrono::microseconds duration;
    const char *shown;
};

// Cut to the millisecond; minutes and hours only where they are.
const DurationCase Durations[] = {
    {std::chrono::microseconds(12'345'999), "12.345 s"},
    {std::chrono::microseconds(59'999'999), "59.999 s"},
    {std::chrono::minutes(1), "1 min 0.000 s"},
    {std::chrono::microseconds(3'599'999'000), "59 min 59.999 s"},
    {std::chrono::hours(1), "1 h 0 min 0.000 s"},
    {std::chrono::hours(2) + std::chrono::minutes(3) + std::chrono::milliseconds(5'007),
     "2 h 3 min 5.007 s"},
    {std::chrono::hours(26) + std::chrono::minutes(59), "26 h 59 min 0.000 s"},
};

TEST(HtmlPageTest, DurationIsInHoursMinutesAndSeconds)
{
    MadeUpRun run = madeUpRun();
    for (const DurationCase &c : Durations) {
        run.summary.duration = c.duration;
        EXPECT_NE(pageOf(run).find(runRow("Duration", c.shown)), std::string::npos) << c.shown;
    }
}

} // namespace
