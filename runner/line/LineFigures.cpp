#include "LineFigures.h"

#include "LineTally.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

LineFigures lineFigures(const LineRows &rows)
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

std::optional<double> cpkOf(double mean, double sd, std::optional<double> low,
                            std::optional<double> high)
{
    if (!(sd > 0) || (!low && !high))
        return std::nullopt;
    double nearest = INFINITY;
    if (low)
        nearest = std::min(nearest, mean - *low);
    if (high)
        nearest = std::min(nearest, *high - mean);
    return nearest / (3 * sd);
}
