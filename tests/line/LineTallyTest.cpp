#include "RowsFigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::string serial(int i)
{
    return "SN-" + std::to_string(i);
}

// The list keeps the first units worth showing by their first runs, not by
// when they turned worth showing: a unit that passed first and is tested
// again after UnitsShown others failed puts the last of those out.
TEST(LineTally, UnitsListedByTheirFirstRunsWhenOneTurnsWorthShowingLate)
{
    LineRows rows;
    int64_t at = 0;
    rows.runs.push_back(lineRun("first", ++at, serial(0), "pass", "A"));
    for (int i = 1; i <= int(UnitsShown); ++i)
        rows.runs.push_back(lineRun("r" + std::to_string(i), ++at, serial(i), "fail"));
    const int late = int(UnitsShown) + 1;
    rows.runs.push_back(lineRun("late", ++at, serial(late), "pass"));
    rows.runs.push_back(lineRun("again", ++at, serial(0), "pass", "B"));
    rows.runs.push_back(lineRun("late again", ++at, serial(late), "fail"));
    const LineFigures figures = lineFigures(rows);
    ASSERT_EQ(figures.units.size(), UnitsShown);
    EXPECT_EQ(figures.units.front().unit, serial(0));
    ASSERT_EQ(figures.units.front().runs.size(), 2u);
    EXPECT_EQ(figures.units.front().runs[0].station, "A");
    EXPECT_EQ(figures.units.front().runs[0].startedUtcMs, 1);
    EXPECT_EQ(figures.units.front().runs[1].station, "B");
    EXPECT_EQ(figures.units.back().unit, serial(int(UnitsShown) - 1));
    ASSERT_EQ(figures.units.back().runs.size(), 1u);
    EXPECT_EQ(figures.units.back().runs[0].verdict, "fail");
    // The one put out and the one after it, tested again.
    EXPECT_EQ(figures.moreUnits, 2u);
    EXPECT_EQ(figures.overview.units, std::size_t(late) + 1);
    EXPECT_EQ(figures.overview.retestedUnits, 2u);
}

// Each group's median of its own runs' durations, of an odd and of an even
// count, the groups' durations interleaved.
TEST(LineTally, MedianDurationOfEachStationAndEachVersion)
{
    LineRows rows;
    const struct
    {
        const char *station;
        const char *version;
        double duration;
    } runs[] = {{"A", "aa", 7}, {"B", "bb", 2}, {"A", "bb", 1}, {"B", "aa", 9},
                {"A", "aa", 4}, {"B", "bb", 8}, {"A", "bb", 6}};
    int64_t at = 0;
    for (const auto &r : runs) {
        ++at;
        rows.runs.push_back(lineRun(std::to_string(at), at, serial(int(at)), "pass", r.station,
                                r.version, r.duration));
    }
    LineRun unmeasured = lineRun("none", ++at, serial(99), "interrupted", "B", "aa");
    unmeasured.durationS.reset();
    rows.runs.push_back(unmeasured);
    const LineFigures figures = lineFigures(rows);
    // A: 7 4 1 6, B: 2 9 8; aa: 7 9 4, bb: 2 1 8 6.
    ASSERT_EQ(figures.stations.size(), 2u);
    EXPECT_DOUBLE_EQ(*figures.stations[0].medianDurationS, 5.0);
    EXPECT_DOUBLE_EQ(*figures.stations[1].medianDurationS, 8.0);
    ASSERT_EQ(figures.versions.size(), 2u);
    EXPECT_EQ(figures.versions[0].name, "board aa");
    EXPECT_DOUBLE_EQ(*figures.versions[0].medianDurationS, 7.0);
    EXPECT_DOUBLE_EQ(*figures.versions[1].medianDurationS, 4.0);
    EXPECT_EQ(figures.stations[1].runs, 4u);
}

// A unit whose latest run has no row of a measurement keeps its earlier
// run's row of it.
TEST(LineTally, EarlierRunsMeasurementCountsWhenTheLatestHasNone)
{
    LineRows rows;
    rows.runs = {lineRun("1", 10, "SN-1", "pass"), lineRun("2", 20, "SN-2", "pass"),
                 lineRun("3", 30, "SN-1", "interrupted")};
    auto measured = [](std::string runId, double mean) {
        LineMeasurement m;
        m.runId = std::move(runId);
        m.part = "main";
        m.stepNumber = 2;
        m.name = "supply voltage";
        m.count = 2;
        m.mean = mean;
        m.min = mean - 1;
        m.max = mean + 1;
        m.sd = std::sqrt(2.0);
        return m;
    };
    // Values 1, 3 and 5, 7: mean 4, sample σ √(20 / 3).
    rows.measurements = {measured("1", 2), measured("2", 6)};
    const LineFigures figures = lineFigures(rows);
    ASSERT_EQ(figures.measurements.size(), 1u);
    const LineMeasurementFigures &m = figures.measurements[0];
    EXPECT_EQ(m.units, 2u);
    EXPECT_EQ(m.values, 4u);
    EXPECT_DOUBLE_EQ(m.mean, 4.0);
    EXPECT_DOUBLE_EQ(m.sd, std::sqrt(20.0 / 3));
    EXPECT_DOUBLE_EQ(m.min, 1.0);
    EXPECT_DOUBLE_EQ(m.max, 7.0);
    ASSERT_TRUE(m.chart);
    EXPECT_EQ(m.chart->means.front().first, 10);
}

} // namespace
