#pragma once

#include "HeldTexts.h"
#include "LineFigures.h"
#include "LineRows.h"
#include "UnitSet.h"

#include <map>
#include <set>
#include <tuple>

// The figures of a line's report tallied as its rows come, each row then
// dropped, so that what is held grows with the units, not with their runs
// or their values: each text once, each unit's few facts, each failing
// step's units, and of each measurement its running statistics and one
// mean per unit.
//
// The rows come in the order of the functions here, each kind in the order
// said: the choice's runs come first, so that a unit's number is its place
// in the order of the units' first runs.
class LineTally
{
public:
    // Before the rows: the choice's runs left out for a start beyond the
    // starts taken.
    void runsBeyondStarts(uint64_t runs) { overview_.runsBeyondStarts = runs; }
    // The choice's runs, in the order they started.
    void chosenRun(const LineRun &run);
    // Then its units' runs that passed or failed, at any station and up to
    // the choice's end, in the order they started: the first of a unit's is
    // its first run.
    void earlierRun(const LineRun &run);
    // Then the choice's runs that have a duration, the shortest first: each
    // group's middle one is its median.
    void duration(const LineRun &run);
    // A failed step's last attempt, with each of its reasons: several rows
    // of the same step may each bring some.
    void stepFailure(const LineRowRun &run, const LineStepFailure &failure);
    // The measurements of the steps' last attempts, the latest run's first:
    // a unit's earlier run of a measurement it has is no longer its own.
    void measurement(const LineRowRun &run, const LineMeasurement &m);

    // Once the rows are in: what is tallied goes into the figures.
    LineFigures figures() &&;

private:
    // A unit's run that counts in a yield: how it ended, where and when.
    struct Decisive
    {
        bool passed = false;
        uint32_t station = 0;
        uint32_t version = 0;
        int64_t startedUtcMs = 0;
    };
    // A run of a unit the list of units may show.
    struct KeptRun
    {
        int64_t startedUtcMs = 0;
        uint32_t station = 0;
        uint32_t verdict = 0;
        uint32_t firstFailure = 0;
    };
    struct Unit
    {
        uint32_t sequence = 0;
        uint32_t serial = 0;
        uint32_t runs = 0;
        bool worthShowing = false;   // a run failed, or it was tested again
        std::optional<Decisive> first;
        std::optional<Decisive> last;   // of the choice
        std::vector<KeptRun> kept;      // while it may be among those shown
    };
    // The runs of one station, or of one version of a sequence.
    struct Group
    {
        std::string name;
        uint64_t runs = 0;
        UnitSet units;
        Yields yields;
        uint64_t durations = 0;
        uint64_t durationsSeen = 0;   // as they come, the shortest first
        double lowMiddle = 0;
        double highMiddle = 0;
    };
    struct StepTally
    {
        UnitSet units;
        std::map<std::string, UnitSet> reasons;
    };
    // A measurement within its sequence: its step (part, number, name), its
    // name, its unit and its limits. The part "main" is the part unnamed.
    using MeasurementKey = std::tuple<uint32_t, uint32_t, int64_t, uint32_t, uint32_t, uint32_t,
                                      std::optional<double>, std::optional<double>>;
    // Of each unit its latest run's count, mean and σ pooled as they come
    // (Welford's update, a unit's values at once), and its mean.
    struct MeasurementTally
    {
        UnitSet units;
        uint64_t values = 0;
        double sum = 0;       // of the values
        double squares = 0;   // of the values less their mean
        double min = 0;
        double max = 0;
        // Each unit's mean, by the start of its run, the latest run's first.
        std::vector<std::pair<int64_t, double>> newestFirst;
    };

    uint32_t testedOf(const std::string &runId, const LineRowRun &run);
    uint32_t versionOf(const LineRun &run);
    void keepRun(uint32_t unit, const LineRun &run);
    void beWorthShowing(uint32_t unit);
    bool beyondThoseShown(uint32_t unit) const;
    LineGroup groupFigures(const Group &group) const;
    std::vector<LineGroup> groupsFigures(const std::map<uint32_t, Group> &groups) const;
    std::vector<ParetoStep> paretoFigures() const;
    std::vector<LineMeasurementFigures> measurementsFigures();
    std::string stepText(uint32_t part, int64_t number, uint32_t name) const;

    HeldTexts texts_;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> unitOf_;   // by sequence and serial number
    std::unordered_map<std::string, uint32_t> runAloneOf_;        // a run without a unit, by its id
    uint32_t tested_ = 0;                                         // units and runs alone so far
    std::vector<Unit> units_;                                     // by number
    std::set<uint32_t> shown_;   // of those worth showing, the first UnitsShown
    uint64_t worthShowing_ = 0;
    LineOverview overview_;
    std::map<uint32_t, Group> stations_;   // by the station's text
    std::map<uint32_t, Group> versions_;   // by the sequence's name and SHA-256
    std::map<std::string, StepTally> steps_;
    std::map<MeasurementKey, MeasurementTally> measurements_;
};
