#pragma once

#include "LineRows.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a line's report shows, figured from its rows alone.
//
// A unit is a serial number tested by one sequence (by its name): the same
// serial number under two sequences is two units. Only runs that passed or
// failed, of a unit, count in a yield; runs without a unit, interrupted runs
// and runs the device library's failure ended are counted apart.

// PASSED of OF; none of none.
struct Yield
{
    uint64_t passed = 0;
    uint64_t of = 0;
};

struct Yields
{
    Yield runs;        // the runs that passed, of the runs
    Yield firstPass;   // the units whose first run passed: of any station, at any time before
    Yield final;       // the units whose last run of the choice passed
};

struct LineOverview
{
    uint64_t runs = 0;
    uint64_t units = 0;
    Yields yields;
    uint64_t retestedUnits = 0;   // units with more than one run of the choice
    uint64_t runsWithoutUnit = 0;
    uint64_t interruptedRuns = 0;
    uint64_t libraryFailedRuns = 0;
    // Left out of everything: their start is before 1970 or after 2999.
    uint64_t runsBeyondStarts = 0;
    // When the first and the last of the runs chosen started.
    int64_t firstStartedUtcMs = 0;
    int64_t lastStartedUtcMs = 0;
};

// A unit's first run that passed or failed, as the first-pass yield takes it.
struct FirstRun
{
    int64_t startedUtcMs = 0;
    bool passed = false;
};

// The runs of one station, or of one version of a sequence (by its SHA-256).
// A unit's first run counts in the first-pass yield of its group, its last
// run in the final yield of its group.
struct LineGroup
{
    std::string name;
    uint64_t runs = 0;
    uint64_t units = 0;
    Yields yields;
    std::optional<double> medianDurationS;
};

// A step that failed in its last attempt, by the count of units it failed
// (a run without a unit counted as one), with its reasons by the same count.
struct ParetoStep
{
    std::string step;   // "3 send “meter answers”", "setup 1 init"
    uint64_t units = 0;
    std::vector<std::pair<std::string, uint64_t>> reasons;   // the most frequent first
    uint64_t moreReasons = 0;                                // beyond those
    double cumulativeShare = 0;   // of all the steps' counts, this one's and those before it
};

// An individuals chart of the units' means in time order, its limits from
// the average moving range.
struct ControlChart
{
    double centre = 0;
    double lower = 0;
    double upper = 0;
    uint64_t beyond = 0;   // means outside the limits
    bool isBeyond(double mean) const { return mean < lower || mean > upper; }
    // Each unit's mean, by the UTC milliseconds its run started, to draw.
    std::vector<std::pair<int64_t, double>> means;
};

// A measurement, by its sequence, step, name and limits, over each unit's
// last run of the choice: the stored count, mean and σ of its step's last
// attempt pooled.
struct LineMeasurementFigures
{
    std::string sequence;
    std::string step;
    std::string name;
    std::string unit;
    std::optional<double> low;
    std::optional<double> high;
    uint64_t units = 0;
    uint64_t values = 0;
    double mean = 0;
    double sd = 0;   // pooled sample σ, of all the units' values
    double min = 0;
    double max = 0;
    std::optional<double> cpk;
    std::optional<ControlChart> chart;   // from two units on
};

// A unit's run, as the list of units shows it.
struct UnitRun
{
    std::string station;
    int64_t startedUtcMs = 0;
    std::string verdict;
    std::string firstFailure;
};

// A unit with a failed or a repeated run, and its runs in order.
struct UnitRuns
{
    std::string unit;
    std::string sequence;
    std::vector<UnitRun> runs;
};

struct LineFigures
{
    LineOverview overview;
    std::vector<LineGroup> stations;
    std::vector<LineGroup> versions;
    std::vector<ParetoStep> pareto;
    std::vector<LineMeasurementFigures> measurements;
    std::vector<UnitRuns> units;   // at most UnitsShown, in the order of their first run
    uint64_t moreUnits = 0;        // beyond those
    std::vector<FirstRun> firstRuns;   // of each unit the first-pass yield counts
};

inline constexpr std::size_t UnitsShown = 500;
// The reasons a step of the Pareto shows.
inline constexpr std::size_t ReasonsShown = 3;

// The Cpk of MEAN and SD against the limits given: of the nearer one, of the
// one alone; none without a limit or a spread.
std::optional<double> cpkOf(double mean, double sd, std::optional<double> low,
                            std::optional<double> high);
