/*
 * Adds up a line's rows, one at a time, into the figures of its report: yields, groups by station
 * and by sequence version, failed steps, measurements and the units worth listing. Texts are kept
 * once and stood for by numbers, and so is each unit tested, which lets sets of small numbers
 * count units without holding rows. The order of calls matters: chosenRun makes the units and
 * groups that earlierRun and duration only look up, and measurement expects the newest runs first.
 * figures() comes last and uses the tally up.
 */
#include "LineTally.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Average moving range to σ for moving ranges of two values (d2).
constexpr double MovingRangeD2 = 1.128;

// Runs that were interrupted or ended in an error say nothing about the unit, so they enter no
// yield.
bool decisive(const LineRun &run)
{
    return run.verdict == "pass" || run.verdict == "fail";
}

void count(Yield &yield, bool passed)
{
    ++yield.of;
    yield.passed += passed ? 1 : 0;
}

// Part "main" and an empty part read the same: "step 3", against "setup step 3" for a part named
// "setup". The label is also the key under which failures are gathered.
std::string stepLabel(const std::string &part, int64_t number, const std::string &name)
{
    std::string label = (part.empty() || part == "main" ? "" : part + " ") + "step "
                        + std::to_string(number);
    return name.empty() ? label : label + " \u201C" + name + "\u201D";
}

// An individuals chart, its points expected in time order, as the spread comes from the steps
// between neighbours. Means 10, 12 and 11 have the centre 11 and moving ranges 2 and 1, on average
// 1.5; the spread is 3 * 1.5 / 1.128, about 3.99, so the limits are about 7.01 and 14.99. Fewer
// than two points have no moving range, and no chart.
std::optional<ControlChart> chartOf(std::vector<std::pair<int64_t, double>> points)
{
    if (points.size() < 2)
        return std::nullopt;
    double sum = 0;
    double ranges = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        sum += points[i].second;
        if (i > 0)
            ranges += std::fabs(points[i].second - points[i - 1].second);
    }
    ControlChart chart;
    chart.centre = sum / double(points.size());
    const double spread = 3 * ranges / double(points.size() - 1) / MovingRangeD2;
    chart.lower = chart.centre - spread;
    chart.upper = chart.centre + spread;
    for (const auto &point : points)
        chart.beyond += chart.isBeyond(point.second) ? 1 : 0;
    chart.means = std::move(points);
    return chart;
}

} // namespace

// The number of whom a run tested: one for each pair of sequence and serial number, or, for a run
// without a unit, one for the run itself. Both kinds draw on one counter, so they never collide in
// a set. emplace leaves a known key's number as it is, and the counter moves on only when the
// number on offer was taken.
uint32_t LineTally::testedOf(const std::string &runId, const LineRowRun &run)
{
    const uint32_t next = tested_;
    const uint32_t tested
        = run.unit ? unitOf_.emplace(std::pair(texts_.id(run.sequence), texts_.id(*run.unit)), next)
                         .first->second
                   : runAloneOf_.emplace(runId, next).first->second;
    tested_ += tested == next ? 1 : 0;
    return tested;
}

// The sequence's name and its hash joined by a line break. duration() builds the same text to look
// a version up, so the two must change together.
uint32_t LineTally::versionOf(const LineRun &run)
{
    return texts_.id(run.sequence + '\n' + run.sequenceSha256);
}

void LineTally::chosenRun(const LineRun &run)
{
    // They come in the order they started.
    if (overview_.runs++ == 0)
        overview_.firstStartedUtcMs = run.startedUtcMs;
    overview_.lastStartedUtcMs = run.startedUtcMs;
    overview_.runsWithoutUnit += run.unit ? 0 : 1;
    overview_.interruptedRuns += run.verdict == "interrupted" ? 1 : 0;
    overview_.libraryFailedRuns += run.verdict == "error" ? 1 : 0;
    const uint32_t station = texts_.id(run.station);
    const uint32_t version = versionOf(run);
    // Both groups are made here even for a run without a unit: it counts among their runs and
    // durations, though in no yield.
    Group &atStation = stations_[station];
    Group &ofVersion = versions_[version];
    if (ofVersion.name.empty())
        ofVersion.name = run.sequence + " " + run.sequenceSha256.substr(0, 12);
    atStation.name = run.station;
    for (Group *group : {&atStation, &ofVersion}) {
        ++group->runs;
        group->durations += run.durationS ? 1 : 0;
    }
    if (!run.unit)
        return;
    // Runs without a unit have returned above without drawing a number, so while the chosen runs
    // come in, the numbers are those of units alone, in the order of their first chosen runs, and
    // index units_ without gaps.
    const uint32_t unit = testedOf(run.runId, {run.startedUtcMs, run.sequence, run.unit});
    if (unit >= units_.size()) {
        units_.resize(std::size_t(unit) + 1);
        units_[unit].sequence = texts_.id(run.sequence);
        units_[unit].serial = texts_.id(*run.unit);
    }
    Unit &tested = units_[unit];
    ++tested.runs;
    atStation.units.insert(unit);
    ofVersion.units.insert(unit);
    if (decisive(run)) {
        const bool passed = run.verdict == "pass";
        for (Yield *yield :
             {&overview_.yields.runs, &atStation.yields.runs, &ofVersion.yields.runs})
            count(*yield, passed);
        // Overwritten by each later decisive run, so the latest one stays; this rests on the runs
        // coming in the order they started.
        tested.last = Decisive{passed, station, version, run.startedUtcMs};
    }
    // Kept before the unit is judged: a first run that passed must already be there when a second
    // run makes the unit worth showing.
    keepRun(unit, run);
    if (!tested.worthShowing && (run.verdict != "pass" || tested.runs > 1))
        beWorthShowing(unit);
}

// The list shows the first UnitsShown units worth showing, by their first
// runs: a unit after the last of those can never be among them, and keeps
// no run. One before it may yet be worth showing and put the last out.
bool LineTally::beyondThoseShown(uint32_t unit) const
{
    return shown_.size() == UnitsShown && unit > *shown_.rbegin();
}

void LineTally::keepRun(uint32_t unit, const LineRun &run)
{
    if (beyondThoseShown(unit))
        return;
    units_[unit].kept.push_back({run.startedUtcMs, texts_.id(run.station), texts_.id(run.verdict),
                                 texts_.id(run.firstFailure)});
}

// Called once for a unit, as worthShowing stays set. The set is ordered by number, so the unit put
// out is the one whose first chosen run is latest, which may be the one just added. Its runs are
// let go, but it stays in worthShowing_, from which the number of units not listed is worked out.
void LineTally::beWorthShowing(uint32_t unit)
{
    units_[unit].worthShowing = true;
    ++worthShowing_;
    shown_.insert(unit);
    if (shown_.size() > UnitsShown) {
        const auto last = std::prev(shown_.end());
        units_[*last].kept = {};
        shown_.erase(last);
    }
}

// Finds a unit's first decisive run, which may lie before the choice or at another station. The
// rows must come oldest first and hold only passes and fails, as the first one taken stays and any
// verdict but "pass" counts as failed. Units without a decisive run in the choice are passed over.
// The lookups use find, so that texts of no chosen unit are not added.
void LineTally::earlierRun(const LineRun &run)
{
    if (!run.unit)
        return;
    const std::optional<uint32_t> sequence = texts_.find(run.sequence);
    const std::optional<uint32_t> serial = texts_.find(*run.unit);
    if (!sequence || !serial)
        return;
    const auto unit = unitOf_.find({*sequence, *serial});
    if (unit == unitOf_.end() || unit->second >= units_.size())
        return;
    Unit &tested = units_[unit->second];
    if (tested.last && !tested.first)
        tested.first = Decisive{run.verdict == "pass", texts_.id(run.station), versionOf(run),
                                run.startedUtcMs};
}

// Picks out the median without holding the durations: they must come in ascending order, after
// chosenRun has counted how many each group has. Of 4 durations, those at 1 and 2 (from 0) are
// kept; of 5, the one at 2 is both middles.
void LineTally::duration(const LineRun &run)
{
    if (!run.durationS)
        return;
    const std::optional<uint32_t> station = texts_.find(run.station);
    const std::optional<uint32_t> version = texts_.find(run.sequence + '\n' + run.sequenceSha256);
    for (const auto &[groups, key] :
         {std::pair(&stations_, station), std::pair(&versions_, version)}) {
        const auto group = key ? groups->find(*key) : groups->end();
        if (group == groups->end())
            continue;
        Group &g = group->second;
        const uint64_t at = g.durationsSeen++;
        if (at == (g.durations - 1) / 2)
            g.lowMiddle = *run.durationS;
        if (at == g.durations / 2)
            g.highMiddle = *run.durationS;
    }
}

void LineTally::stepFailure(const LineRowRun &run, const LineStepFailure &failure)
{
    StepTally &step = steps_[stepLabel(failure.part, failure.stepNumber, failure.stepName)];
    // A failure's row comes once for each of its reasons, and a unit may fail again in a later
    // run; the sets count it once for the step and once for each reason.
    const uint32_t who = testedOf(failure.runId, run);
    step.units.insert(who);
    for (const std::string &reason : failure.reasons)
        step.reasons[reason].insert(who);
}

void LineTally::measurement(const LineRowRun &run, const LineMeasurement &m)
{
    // Without values there is no mean to add, and the divisions below would be by zero.
    if (m.count <= 0)
        return;
    // The limits are part of the key, so a measurement whose limits were changed has separate
    // figures for each pair of limits.
    MeasurementTally &tally = measurements_[MeasurementKey{
        texts_.id(run.sequence), texts_.id(m.part == "main" ? std::string() : m.part),
        m.stepNumber, texts_.id(m.stepName), texts_.id(m.name), texts_.id(m.unit), m.low,
        m.high}];
    // The first row of a unit is the one that counts. With the newest runs first, that is its
    // latest run's, and the rows of earlier runs end here.
    if (!tally.units.insert(testedOf(m.runId, run)))
        return;
    const double n = double(m.count);
    const bool first = tally.values == 0;
    const double meanBefore = first ? m.mean : tally.sum / double(tally.values);
    tally.values += uint64_t(m.count);
    tally.sum += n * m.mean;
    const double meanAfter = tally.sum / double(tally.values);
    // The unit's own squares, and its values' shift of the mean, as
    // Welford's update takes each value.
    tally.squares += (n - 1) * m.sd * m.sd + n * (m.mean - meanBefore) * (m.mean - meanAfter);
    tally.min = first ? m.min : std::min(tally.min, m.min);
    tally.max = first ? m.max : std::max(tally.max, m.max);
    tally.newestFirst.emplace_back(run.startedUtcMs, m.mean);
}

LineGroup LineTally::groupFigures(const Group &group) const
{
    LineGroup figures;
    figures.name = group.name;
    figures.runs = group.runs;
    figures.units = group.units.size();
    figures.yields = group.yields;
    // With an odd count both middles are the same duration, so either would do.
    if (group.durations > 0)
        figures.medianDurationS = group.durations % 2 ? group.highMiddle
                                                      : (group.lowMiddle + group.highMiddle) / 2;
    return figures;
}

// A unit's first run counts in the first-pass yield of its group, its last
// in the final yield of its group.
std::vector<LineGroup> LineTally::groupsFigures(const std::map<uint32_t, Group> &groups) const
{
    // Keyed by text rather than by number, so that the groups come out sorted by their texts and
    // not by when they were first met.
    std::map<std::string, LineGroup> byKey;
    for (const auto &[key, group] : groups)
        byKey.emplace(texts_.text(key), groupFigures(group));
    auto inGroup = [&](uint32_t key) -> LineGroup * {
        const auto group = byKey.find(texts_.text(key));
        // A unit's first run may have been at a station, or with a version, that no chosen run
        // has; it then counts in no group's first-pass yield, though it does in the overview's.
        return group == byKey.end() ? nullptr : &group->second;
    };
    const bool byStation = &groups == &stations_;
    for (const Unit &unit : units_) {
        if (!unit.last)
            continue;
        // Its first run is one of those read: it may be the last itself.
        const Decisive &first = unit.first ? *unit.first : *unit.last;
        if (LineGroup *group = inGroup(byStation ? first.station : first.version))
            count(group->yields.firstPass, first.passed);
        if (LineGroup *group = inGroup(byStation ? unit.last->station : unit.last->version))
            count(group->yields.final, unit.last->passed);
    }
    std::vector<LineGroup> figures;
    for (auto &[key, group] : byKey)
        figures.push_back(std::move(group));
    return figures;
}

std::vector<ParetoStep> LineTally::paretoFigures() const
{
    std::vector<ParetoStep> pareto;
    // The sum over the steps, not the number of units: a unit that failed at two steps counts
    // twice, which lets the last share come to 1. Steps with 5, 3 and 2 units have the shares 0.5,
    // 0.8 and 1.
    uint64_t total = 0;
    for (const auto &[step, tally] : steps_) {
        ParetoStep &entry = pareto.emplace_back();
        entry.step = step;
        entry.units = tally.units.size();
        total += entry.units;
        for (const auto &[reason, units] : tally.reasons)
            entry.reasons.emplace_back(reason, units.size());
        std::stable_sort(entry.reasons.begin(), entry.reasons.end(),
                         [](const auto &a, const auto &b) { return a.second > b.second; });
        // Cut only after the sorting, so that the reasons left out are those with the fewest
        // units.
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

std::vector<LineMeasurementFigures> LineTally::measurementsFigures()
{
    std::vector<LineMeasurementFigures> figures;
    for (auto &[key, tally] : measurements_) {
        LineMeasurementFigures &f = figures.emplace_back();
        const auto &[sequence, part, stepNumber, stepName, name, unit, low, high] = key;
        f.sequence = texts_.text(sequence);
        f.step = stepLabel(texts_.text(part), stepNumber, texts_.text(stepName));
        f.name = texts_.text(name);
        f.unit = texts_.text(unit);
        f.low = low;
        f.high = high;
        f.units = tally.units.size();
        f.values = tally.values;
        f.mean = tally.sum / double(tally.values);
        // The sample's standard deviation, over n - 1; a single value has none, and 0 stands in.
        f.sd = tally.values > 1 ? std::sqrt(tally.squares / double(tally.values - 1)) : 0;
        f.min = tally.min;
        f.max = tally.max;
        f.cpk = cpkOf(f.mean, f.sd, f.low, f.high);
        // In time order, and no copy of them: the tally is done.
        std::reverse(tally.newestFirst.begin(), tally.newestFirst.end());
        f.chart = chartOf(std::move(tally.newestFirst));
    }
    // In the order of their texts, not of the texts' numbers.
    std::sort(figures.begin(), figures.end(), [](const auto &a, const auto &b) {
        return std::tie(a.sequence, a.step, a.name, a.unit, a.low, a.high)
               < std::tie(b.sequence, b.step, b.name, b.unit, b.low, b.high);
    });
    return figures;
}

// Callable only on a tally given up with std::move, as the measurements' means are moved out into
// the charts.
LineFigures LineTally::figures() &&
{
    LineFigures figures;
    figures.overview = overview_;
    figures.overview.units = units_.size();
    for (const Unit &unit : units_) {
        figures.overview.retestedUnits += unit.runs > 1 ? 1 : 0;
        // A unit with no decisive run still counts among the units, and among those retested, but
        // in neither yield.
        if (!unit.last)
            continue;
        // Its first run is one of those read: it may be the last itself.
        const Decisive &first = unit.first ? *unit.first : *unit.last;
        count(figures.overview.yields.firstPass, first.passed);
        figures.firstRuns.push_back({first.startedUtcMs, first.passed});
        count(figures.overview.yields.final, unit.last->passed);
    }
    figures.stations = groupsFigures(stations_);
    figures.versions = groupsFigures(versions_);
    figures.pareto = paretoFigures();
    figures.measurements = measurementsFigures();
    // In ascending order of number, thus by each unit's first run in the choice.
    for (const uint32_t number : shown_) {
        const Unit &unit = units_[number];
        UnitRuns &shown = figures.units.emplace_back();
        shown.unit = texts_.text(unit.serial);
        shown.sequence = texts_.text(unit.sequence);
        for (const KeptRun &run : unit.kept)
            shown.runs.push_back({texts_.text(run.station), run.startedUtcMs,
                                  texts_.text(run.verdict), texts_.text(run.firstFailure)});
    }
    figures.moreUnits = worthShowing_ - shown_.size();
    return figures;
}
