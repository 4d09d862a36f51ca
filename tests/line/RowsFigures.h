#pragma once

#include "LineFigures.h"
#include "LineRows.h"
#include "LineTally.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The figures' tests give a few runs' rows whole, by hand; the tally takes
// them here in the order and the choice the database's queries give.

// The rows of a few runs, given whole.
struct LineRows
{
    std::vector<LineRun> runs;            // the choice's, in the order they started
    // Of every unit the choice has, each run of its sequence that passed or
    // failed, at any station and at any time up to the choice's end: its
    // first run may be before the choice's start. Some runs of other units
    // may be among them, which count nowhere.
    std::vector<LineRun> unitsEarlierRuns;
    std::vector<LineStepFailure> stepFailures;
    std::vector<LineMeasurement> measurements;
};

// The figures of ROWS: each row handed to a LineTally in the order it
// asks for, of the choice's runs only, as the database filters them.
inline LineFigures lineFigures(const LineRows &rows)
{
    LineTally tally;
    std::unordered_map<std::string, LineRowRun> chosen;
    for (const LineRun &run : rows.runs) {
        tally.chosenRun(run);
        chosen.emplace(run.runId, LineRowRun{run.startedUtcMs, run.sequence, run.unit});
    }
    for (const LineRun &run : rows.unitsEarlierRuns)
        tally.earlierRun(run);
    std::vector<const LineRun *> byDuration;
    for (const LineRun &run : rows.runs)
        byDuration.push_back(&run);
    std::stable_sort(byDuration.begin(), byDuration.end(), [](const LineRun *a, const LineRun *b) {
        return a->durationS.value_or(0) < b->durationS.value_or(0);
    });
    for (const LineRun *run : byDuration)
        tally.duration(*run);
    // Of the choice's runs only, as the database filters them.
    for (const LineStepFailure &failure : rows.stepFailures)
        if (const auto run = chosen.find(failure.runId); run != chosen.end())
            tally.stepFailure(run->second, failure);
    std::vector<std::pair<const LineRowRun *, const LineMeasurement *>> measured;
    for (const LineMeasurement &m : rows.measurements)
        if (const auto run = chosen.find(m.runId); run != chosen.end())
            measured.emplace_back(&run->second, &m);
    // The latest run's first; the rows of a run in their order, reversed.
    std::stable_sort(measured.begin(), measured.end(), [](const auto &a, const auto &b) {
        return a.first->startedUtcMs < b.first->startedUtcMs;
    });
    for (auto m = measured.rbegin(); m != measured.rend(); ++m)
        tally.measurement(*m->first, *m->second);
    return std::move(tally).figures();
}

// A run of the sequence "board", as its runs row holds it.
inline LineRun lineRun(std::string id, int64_t at, std::optional<std::string> unit,
                       std::string verdict, std::string station = "A",
                       std::string version = "aa", double duration = 1.0)
{
    LineRun r;
    r.runId = std::move(id);
    r.startedUtcMs = at;
    r.sequence = "board";
    r.sequenceSha256 = std::move(version);
    r.station = std::move(station);
    r.unit = std::move(unit);
    r.verdict = std::move(verdict);
    r.durationS = duration;
    return r;
}
