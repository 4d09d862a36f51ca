#include "LineFigures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace {

// Average moving range to σ for moving ranges of two values (d2).
constexpr double MovingRangeD2 = 1.128;

bool decisive(const LineRun &run)
{
    return run.verdict == "pass" || run.verdict == "fail";
}

using UnitKey = std::pair<std::string, std::string>;   // serial number, sequence

UnitKey unitKey(const LineRun &run)
{
    return {*run.unit, run.sequence};
}

void count(Yield &yield, bool passed)
{
    ++yield.of;
    yield.passed += passed ? 1 : 0;
}

std::optional<double> median(std::vector<double> values)
{
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Each unit's first decisive run, of any station and before the choice, and
// its last decisive run of the choice.
struct UnitEnds
{
    std::map<UnitKey, const LineRun *> first;
    std::map<UnitKey, const LineRun *> last;
};

UnitEnds unitEnds(const LineRows &rows)
{
    UnitEnds ends;
    for (const LineRun &run : rows.runs)
        if (run.unit && decisive(run))
            ends.last[unitKey(run)] = &run;
    for (const LineRun &run : rows.unitsEarlierRuns)
        if (run.unit && ends.last.count(unitKey(run)))
            ends.first.emplace(unitKey(run), &run);
    return ends;
}

// The unit's first run of those read: it may be its LAST itself.
const LineRun &firstRunOf(const UnitEnds &ends, const UnitKey &key, const LineRun &last)
{
    const auto first = ends.first.find(key);
    return first != ends.first.end() ? *first->second : last;
}

// The figures of the runs for which IN_GROUP holds; a unit's first and last
// runs count where they are.
using InGroup = std::function<bool(const LineRun &)>;

LineGroup groupOf(std::string name, const LineRows &rows, const UnitEnds &ends,
                  const InGroup &inGroup)
{
    LineGroup group;
    group.name = std::move(name);
    std::set<UnitKey> units;
    std::vector<double> durations;
    for (const LineRun &run : rows.runs) {
        if (!inGroup(run))
            continue;
        ++group.runs;
        if (run.durationS)
            durations.push_back(*run.durationS);
        if (!run.unit)
            continue;
        units.insert(unitKey(run));
        if (decisive(run))
            count(group.yields.runs, run.verdict == "pass");
    }
    group.units = units.size();
    for (const auto &[key, last] : ends.last) {
        const LineRun &firstRun = firstRunOf(ends, key, *last);
        if (inGroup(firstRun))
            count(group.yields.firstPass, firstRun.verdict == "pass");
        if (inGroup(*last))
            count(group.yields.final, last->verdict == "pass");
    }
    group.medianDurationS = median(std::move(durations));
    return group;
}

using RunText = std::string (*)(const LineRun &);

std::vector<LineGroup> groupsBy(const LineRows &rows, const UnitEnds &ends, RunText keyOf,
                                RunText nameOf)
{
    std::map<std::string, std::string> names;
    for (const LineRun &run : rows.runs)
        names.emplace(keyOf(run), nameOf(run));
    std::vector<LineGroup> groups;
    for (const auto &[key, name] : names)
        groups.push_back(groupOf(name, rows, ends, [&, key = key](const LineRun &run) {
            return keyOf(run) == key;
        }));
    return groups;
}

LineOverview overviewOf(const LineRows &rows, const UnitEnds &ends)
{
    LineOverview overview;
    const LineGroup all = groupOf("", rows, ends, [](const LineRun &) { return true; });
    overview.runs = all.runs;
    overview.units = all.units;
    overview.yields = all.yields;
    std::map<UnitKey, uint64_t> runsOfUnit;
    for (const LineRun &run : rows.runs) {
        if (run.unit)
            ++runsOfUnit[unitKey(run)];
        else
            ++overview.runsWithoutUnit;
        overview.interruptedRuns += run.verdict == "interrupted" ? 1 : 0;
        overview.libraryFailedRuns += run.verdict == "error" ? 1 : 0;
    }
    for (const auto &[unit, runs] : runsOfUnit)
        overview.retestedUnits += runs > 1 ? 1 : 0;
    if (!rows.runs.empty()) {
        overview.firstStartedUtcMs = rows.runs.front().startedUtcMs;
        overview.lastStartedUtcMs = rows.runs.back().startedUtcMs;
    }
    return overview;
}

std::string stepLabel(const std::string &part, int64_t number, const std::string &name)
{
    std::string label = (part.empty() || part == "main" ? "" : part + " ") + "step "
                        + std::to_string(number);
    return name.empty() ? label : label + " \u201C" + name + "\u201D";
}

std::vector<ParetoStep> paretoOf(const LineRows &rows)
{
    std::map<std::string, const LineRun *> runs;
    for (const LineRun &run : rows.runs)
        runs.emplace(run.runId, &run);
    struct Tally
    {
        std::set<std::string> units;
        std::map<std::string, std::set<std::string>> reasons;
    };
    std::map<std::string, Tally> steps;
    for (const LineStepFailure &failure : rows.stepFailures) {
        const auto run = runs.find(failure.runId);
        if (run == runs.end())
            continue;
        Tally &tally = steps[stepLabel(failure.part, failure.stepNumber, failure.stepName)];
        const std::string who = testedBy(*run->second);
        tally.units.insert(who);
        for (const std::string &reason : failure.reasons)
            tally.reasons[reason].insert(who);
    }
    std::vector<ParetoStep> pareto;
    uint64_t total = 0;
    for (const auto &[step, tally] : steps) {
        ParetoStep &entry = pareto.emplace_back();
        entry.step = step;
        entry.units = tally.units.size();
        total += entry.units;
        for (const auto &[reason, units] : tally.reasons)
            entry.reasons.emplace_back(reason, units.size());
        std::stable_sort(entry.reasons.begin(), entry.reasons.end(),
                         [](const auto &a, const auto &b) { return a.second > b.second; });
        if (entry.reasons.size() > ReasonsShown) {
            entry.moreReasons = entry.reasons.size() - ReasonsShown;
            entry.reasons.resize(ReasonsShown);
        }
    }
    std::stable_sort(pareto.begin(), pareto.end(),
                     [](const ParetoStep &a, const ParetoStep &b) { return a.units > b.units; });
    uint64_t cumulative = 0;
    for (ParetoStep &entry : pareto) {
        cumulative += entry.units;
        entry.cumulativeShare = double(cumulative) / double(total);
    }
    return pareto;
}

std::optional<ControlChart> chartOf(std::vector<std::pair<int64_t, double>> points)
{
    if (points.size() < 2)
        return std::nullopt;
    double sum = 0;
    double ranges = 0;
    std::vector<double> means;
    for (std::size_t i = 0; i < points.size(); ++i) {
        means.push_back(points[i].second);
        sum += means[i];
        if (i > 0)
            ranges += std::fabs(means[i] - means[i - 1]);
    }
    ControlChart chart;
    chart.means = std::move(points);
    chart.centre = sum / double(means.size());
    const double spread = 3 * ranges / double(means.size() - 1) / MovingRangeD2;
    chart.lower = chart.centre - spread;
    chart.upper = chart.centre + spread;
    for (const double mean : means)
        chart.beyond += chart.isBeyond(mean) ? 1 : 0;
    return chart;
}

// The units' groups of values pooled: the grand mean, and σ from the total
// sum of squares, Σ((nᵢ−1)σᵢ² + nᵢ(meanᵢ − mean)²), over N − 1.
void pool(LineMeasurementFigures &figures, const std::vector<const LineMeasurement *> &groups)
{
    double sum = 0;
    uint64_t values = 0;
    figures.min = groups.front()->min;
    figures.max = groups.front()->max;
    for (const LineMeasurement *group : groups) {
        values += uint64_t(group->count);
        sum += double(group->count) * group->mean;
        figures.min = std::min(figures.min, group->min);
        figures.max = std::max(figures.max, group->max);
    }
    figures.values = values;
    figures.mean = sum / double(values);
    double squares = 0;
    for (const LineMeasurement *group : groups) {
        const double n = double(group->count);
        const double off = group->mean - figures.mean;
        squares += (n - 1) * group->sd * group->sd + n * off * off;
    }
    figures.sd = values > 1 ? std::sqrt(squares / double(values - 1)) : 0;
}

std::vector<LineMeasurementFigures> measurementsOf(const LineRows &rows)
{
    std::map<std::string, const LineRun *> runs;
    for (const LineRun &run : rows.runs)
        runs.emplace(run.runId, &run);
    using Key = std::tuple<std::string, std::string, std::string, std::string,
                           std::optional<double>, std::optional<double>>;
    // Per measurement, each unit's latest run's values, in the order the
    // units' runs started: the rows come in that order.
    struct Units
    {
        std::map<std::string, std::size_t> at;   // into latest
        std::vector<std::pair<const LineRun *, const LineMeasurement *>> latest;
    };
    std::map<Key, Units> byKey;
    for (const LineMeasurement &m : rows.measurements) {
        const auto run = runs.find(m.runId);
        if (run == runs.end())
            continue;
        Units &units = byKey[Key{run->second->sequence,
                                 stepLabel(m.part, m.stepNumber, m.stepName), m.name, m.unit,
                                 m.low, m.high}];
        const auto [at, isNew] = units.at.emplace(testedBy(*run->second), units.latest.size());
        if (isNew)
            units.latest.emplace_back(run->second, &m);
        else
            units.latest[at->second] = {run->second, &m};
    }
    std::vector<LineMeasurementFigures> figures;
    for (auto &[key, units] : byKey) {
        // A unit tested again is in time order by its latest run.
        std::stable_sort(units.latest.begin(), units.latest.end(),
                         [](const auto &a, const auto &b) {
                             return a.first->startedUtcMs < b.first->startedUtcMs;
                         });
        std::vector<const LineMeasurement *> latest;
        std::vector<std::pair<int64_t, double>> means;
        for (const auto &[run, m] : units.latest) {
            latest.push_back(m);
            means.emplace_back(run->startedUtcMs, m->mean);
        }
        LineMeasurementFigures &f = figures.emplace_back();
        std::tie(f.sequence, f.step, f.name, f.unit, f.low, f.high) = key;
        f.units = latest.size();
        pool(f, latest);
        f.cpk = cpkOf(f.mean, f.sd, f.low, f.high);
        f.chart = chartOf(std::move(means));
    }
    return figures;
}

void unitsOf(const LineRows &rows, LineFigures &figures)
{
    std::map<UnitKey, std::size_t> at;
    std::vector<UnitRuns> all;
    std::vector<bool> worthShowing;
    for (const LineRun &run : rows.runs) {
        if (!run.unit)
            continue;
        const auto [found, isNew] = at.emplace(unitKey(run), all.size());
        if (isNew) {
            all.push_back({*run.unit, run.sequence, {}});
            worthShowing.push_back(false);
        }
        UnitRuns &unit = all[found->second];
        unit.runs.push_back(&run);
        if (run.verdict != "pass" || unit.runs.size() > 1)
            worthShowing[found->second] = true;
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!worthShowing[i])
            continue;
        if (figures.units.size() < UnitsShown)
            figures.units.push_back(std::move(all[i]));
        else
            ++figures.moreUnits;
    }
}

} // namespace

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

LineFigures lineFigures(const LineRows &rows)
{
    LineFigures figures;
    const UnitEnds ends = unitEnds(rows);
    figures.overview = overviewOf(rows, ends);
    figures.stations = groupsBy(
        rows, ends, [](const LineRun &run) { return run.station; },
        [](const LineRun &run) { return run.station; });
    figures.versions = groupsBy(
        rows, ends, [](const LineRun &run) { return run.sequence + '\n' + run.sequenceSha256; },
        [](const LineRun &run) {
            return run.sequence + " " + run.sequenceSha256.substr(0, 12);
        });
    figures.pareto = paretoOf(rows);
    figures.measurements = measurementsOf(rows);
    unitsOf(rows, figures);
    for (const auto &[key, last] : ends.last) {
        const LineRun &firstRun = firstRunOf(ends, key, *last);
        figures.firstRuns.push_back({firstRun.startedUtcMs, firstRun.verdict == "pass"});
    }
    return figures;
}
