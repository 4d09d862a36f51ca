/*
 * Hand-made rows of a few runs go through lineFigures, and the figures that come back are held
 * against values worked out by hand: yields, pooled measurements with their chart, and failures by
 * step. The limits' arithmetic in cpkOf is called directly, without rows. Each test builds its own
 * LineRows, so no state passes between them.
 */
#include "RowsFigures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Part, step, name and limits are the same in each row, so rows of different runs fall into one
// measurement. Min and max are just the mean, so they say nothing of the spread that sd gives.
LineMeasurement measured(std::string runId, int64_t count, double mean, double sd)
{
    LineMeasurement m;
    m.runId = std::move(runId);
    m.part = "main";
    m.stepNumber = 2;
    m.name = "supply voltage";
    m.low = 0.0;
    m.high = 10.0;
    m.count = count;
    m.mean = mean;
    m.sd = sd;
    m.min = mean;
    m.max = mean;
    return m;
}

TEST(LineFigures, FirstPassTakesTheUnitsFirstRunBeforeTheChoiceAndRunsApartCountInNoYield)
{
    LineRows rows;
    rows.runs = {lineRun("2", 20, "SN-1", "pass", "B"), lineRun("3", 30, "SN-2", "fail"),
                 lineRun("4", 40, "SN-2", "pass"), lineRun("5", 50, std::nullopt, "pass"),
                 lineRun("6", 60, "SN-3", "interrupted"), lineRun("7", 70, "SN-3", "error")};
    // SN-1 failed at station A before the choice; SN-3 never passed or failed.
    rows.unitsEarlierRuns = {lineRun("1", 10, "SN-1", "fail"), rows.runs[0], rows.runs[1],
                             rows.runs[2]};
    const LineFigures figures = lineFigures(rows);
    const LineOverview &o = figures.overview;
    EXPECT_EQ(o.runs, 6u);
    EXPECT_EQ(o.units, 3u);
    EXPECT_EQ(o.runsWithoutUnit, 1u);
    EXPECT_EQ(o.interruptedRuns, 1u);
    EXPECT_EQ(o.libraryFailedRuns, 1u);
    EXPECT_EQ(o.retestedUnits, 2u);
    // Three runs count here: SN-1's pass and SN-2's fail and pass. The pass without a unit, the
    // interrupted run and the error are left out.
    EXPECT_EQ(o.yields.runs.passed, 2u);
    EXPECT_EQ(o.yields.runs.of, 3u);
    EXPECT_EQ(o.yields.firstPass.passed, 0u);
    EXPECT_EQ(o.yields.firstPass.of, 2u);
    EXPECT_EQ(o.yields.final.passed, 2u);
    EXPECT_EQ(o.yields.final.of, 2u);
    // SN-1's first run was at A, its last at B.
    ASSERT_EQ(figures.stations.size(), 2u);
    // Both units failed first at A, so first pass is 0 of 2 there, while B has none to count
    // although SN-1 passed at it.
    EXPECT_EQ(figures.stations[0].yields.firstPass.of, 2u);
    EXPECT_EQ(figures.stations[1].yields.firstPass.of, 0u);
    EXPECT_EQ(figures.stations[1].yields.final.passed, 1u);
}

TEST(LineFigures, PoolsEachUnitsLastRunAndChartsTheirMeansByTheMovingRange)
{
    LineRows rows;
    rows.runs = {lineRun("1", 10, "SN-1", "fail"), lineRun("2", 20, "SN-2", "pass"),
                 lineRun("3", 30, "SN-3", "pass"), lineRun("4", 40, "SN-1", "pass")};
    // Values 1, 2, 3 (mean 2, σ 1) and 4, 5 (mean 4.5, σ √0.5) and 6 alone;
    // SN-1's first run is no longer its last.
    rows.measurements = {measured("1", 3, 100, 1), measured("2", 2, 4.5, std::sqrt(0.5)),
                         measured("3", 1, 6, 0), measured("4", 3, 2, 1)};
    const LineFigures figures = lineFigures(rows);
    ASSERT_EQ(figures.measurements.size(), 1u);
    const LineMeasurementFigures &m = figures.measurements[0];
    EXPECT_EQ(m.units, 3u);
    EXPECT_EQ(m.values, 6u);
    // 1 to 6: mean 3.5, sample σ √3.5.
    EXPECT_DOUBLE_EQ(m.mean, 3.5);
    // Squares within the runs, 2 + 0.5 + 0, and between their means, 6.75 + 2 + 6.25, make 17.5;
    // over 6 - 1 that is 3.5.
    EXPECT_DOUBLE_EQ(m.sd, std::sqrt(3.5));
    EXPECT_DOUBLE_EQ(*m.cpk, 3.5 / (3 * std::sqrt(3.5)));
    // The means in their runs' order: 4.5, 6, 2; moving ranges 1.5 and 4.
    ASSERT_TRUE(m.chart);
    // Each run's mean weighs the same here, whatever its count, so the centre is not the pooled
    // 3.5.
    EXPECT_DOUBLE_EQ(m.chart->centre, 12.5 / 3);
    EXPECT_DOUBLE_EQ(m.chart->upper, 12.5 / 3 + 3 * 2.75 / 1.128);
    EXPECT_EQ(m.chart->beyond, 0u);
}

TEST(LineFigures, CpkIsOfTheNearerLimitOrOfTheOneAlone)
{
    // The lower side gives (4 - 1) / 3 = 1 and the upper (10 - 4) / 3 = 2; the smaller holds.
    EXPECT_DOUBLE_EQ(*cpkOf(4, 1, 1.0, 10.0), 1.0);
    EXPECT_DOUBLE_EQ(*cpkOf(4, 1, std::nullopt, 10.0), 2.0);
    EXPECT_DOUBLE_EQ(*cpkOf(4, 1, 1.0, std::nullopt), 1.0);
    // Without spread, or without a limit, there is no value at all.
    EXPECT_FALSE(cpkOf(4, 0, 1.0, 10.0));
    EXPECT_FALSE(cpkOf(4, 1, std::nullopt, std::nullopt));
}

TEST(LineFigures, ParetoCountsUnitsOnceAndOrdersByThem)
{
    LineRows rows;
    rows.runs = {lineRun("1", 10, "SN-1", "fail"), lineRun("2", 20, "SN-1", "fail"),
                 lineRun("3", 30, "SN-2", "fail"), lineRun("4", 40, std::nullopt, "fail")};
    auto failed = [](std::string runId, int64_t step, std::vector<std::string> reasons) {
        return LineStepFailure{std::move(runId), "main", step, "", std::move(reasons)};
    };
    rows.stepFailures = {failed("1", 3, {"code 7"}), failed("2", 3, {"code 7"}),
                         failed("3", 2, {"code 9"}), failed("4", 2, {"code 7"}),
                         failed("3", 5, {})};
    const LineFigures figures = lineFigures(rows);
    ASSERT_EQ(figures.pareto.size(), 3u);
    EXPECT_EQ(figures.pareto[0].step, "step 2");
    // SN-2 and the run without a unit, which counts as one of its own.
    EXPECT_EQ(figures.pareto[0].units, 2u);
    EXPECT_EQ(figures.pareto[1].step, "step 3");
    EXPECT_EQ(figures.pareto[1].units, 1u);
    // The steps' units are 2, 1 and 1, so the shares run 2/4, 3/4, 4/4; step 5 counts though it
    // gave no reasons.
    EXPECT_DOUBLE_EQ(figures.pareto[1].cumulativeShare, 0.75);
    EXPECT_DOUBLE_EQ(figures.pareto[2].cumulativeShare, 1.0);
}

} // namespace
