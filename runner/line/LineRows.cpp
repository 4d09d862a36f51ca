#include "LineRows.h"

#include <map>
#include <tuple>
#include <unordered_map>

namespace {

// The WHERE clause's conditions on the runs table (named TABLE) that the
// choice makes, and the values bound to them, in their order.
struct Filter
{
    std::string sql;
    std::vector<SqlValue> values;
};

Filter filterOf(const LineChoice &choice, const std::string &table)
{
    Filter filter;
    auto add = [&](const char *condition, SqlValue value) {
        filter.sql += " AND " + table + "." + condition;
        filter.values.push_back(std::move(value));
    };
    if (choice.sinceUtcMs)
        add("started_utc_ms >= ?", std::optional<int64_t>(*choice.sinceUtcMs));
    if (choice.untilUtcMs)
        add("started_utc_ms <= ?", std::optional<int64_t>(*choice.untilUtcMs));
    if (choice.sequence)
        add("sequence_name = ?", std::optional<std::string>(*choice.sequence));
    if (choice.station)
        add("station = ?", std::optional<std::string>(*choice.station));
    return filter;
}

constexpr const char *RunColumns
    = "r.run_id, r.started_utc_ms, r.sequence_name, r.sequence_sha256, r.station, r.unit, "
      "r.verdict, r.duration_s, r.first_failure";

LineRun runOf(OdbcStatement &query)
{
    LineRun run;
    run.runId = query.text(1).value_or("");
    run.startedUtcMs = query.integer(2).value_or(0);
    run.sequence = query.text(3).value_or("");
    run.sequenceSha256 = query.text(4).value_or("");
    run.station = query.text(5).value_or("");
    run.unit = query.text(6);
    run.verdict = query.text(7).value_or("");
    run.durationS = query.number(8);
    run.firstFailure = query.text(9).value_or("");
    return run;
}

std::vector<LineRun> readRuns(OdbcConnection &connection, const std::string &sql,
                              const std::vector<SqlValue> &values)
{
    OdbcStatement query = connection.prepare(sql);
    query.execute(values);
    std::vector<LineRun> runs;
    while (query.fetch())
        runs.push_back(runOf(query));
    return runs;
}

// "code 7: no answer", "3 other codes", "a limit missed": a failure's row
// as the reports word it.
std::string reasonOf(OdbcStatement &query, SQLUSMALLINT kindColumn)
{
    const std::string kind = query.text(kindColumn).value_or("");
    const std::optional<int64_t> code = query.integer(kindColumn + 1);
    const std::string codeText = query.text(kindColumn + 2).value_or("");
    if (kind == "limits")
        return "the code expected, a limit missed";
    if (kind == "code" && code)
        return "code " + std::to_string(*code) + (codeText.empty() ? "" : ": " + codeText);
    return codeText;
}

std::vector<LineStepFailure> readStepFailures(OdbcConnection &connection, const Filter &filter)
{
    OdbcStatement query = connection.prepare(
        "SELECT s.step_id, s.run_id, s.part, s.step_number, s.step_name, f.kind, f.code, "
        "f.code_text FROM steps s JOIN runs r ON r.run_id = s.run_id LEFT JOIN failures f ON "
        "f.step_id = s.step_id WHERE s.verdict = 'fail' AND s.last_attempt = 1"
        + filter.sql + " ORDER BY r.started_utc_ms, s.step_id");
    query.execute(filter.values);
    std::vector<LineStepFailure> failures;
    std::string lastStep;
    while (query.fetch()) {
        const std::string stepId = query.text(1).value_or("");
        if (failures.empty() || stepId != lastStep) {
            LineStepFailure &failure = failures.emplace_back();
            failure.runId = query.text(2).value_or("");
            failure.part = query.text(3).value_or("");
            failure.stepNumber = query.integer(4).value_or(0);
            failure.stepName = query.text(5).value_or("");
            lastStep = stepId;
        }
        if (const std::string reason = reasonOf(query, 6); !reason.empty())
            failures.back().reasons.push_back(reason);
    }
    return failures;
}

// A measurement's identity within a run: its step and its own name, unit
// and limits.
using MeasurementKind = std::tuple<std::string, int64_t, std::string, std::string, std::string,
                                   std::optional<double>, std::optional<double>>;

MeasurementKind kindOf(const LineMeasurement &m)
{
    return {m.part, m.stepNumber, m.stepName, m.name, m.unit, m.low, m.high};
}

// Each unit's latest run's row of each measurement, where its first row
// came: a unit tested again keeps one row, not one per run, so that what is
// held grows with the units, not with their runs. The rows come in the
// order their runs started, so a later row is a later run's.
class LatestMeasurements
{
public:
    explicit LatestMeasurements(const std::vector<LineRun> &runs)
    {
        for (const LineRun &run : runs)
            testedOf_.emplace(run.runId, testedIndex(run));
    }

    void add(LineMeasurement m)
    {
        const auto tested = testedOf_.find(m.runId);
        if (tested == testedOf_.end())
            return;
        const uint64_t kind = kinds_.emplace(kindOf(m), kinds_.size()).first->second;
        const auto [at, isNew] = at_.emplace(tested->second << 32 | kind, latest_.size());
        if (isNew)
            latest_.push_back(std::move(m));
        else
            latest_[at->second] = std::move(m);
    }

    std::vector<LineMeasurement> take() { return std::move(latest_); }

private:
    // The same unit under the same sequence, or a run without a unit alone.
    uint64_t testedIndex(const LineRun &run)
    {
        return tested_.emplace(testedBy(run), tested_.size()).first->second;
    }

    std::unordered_map<std::string, uint64_t> tested_;
    std::unordered_map<std::string, uint64_t> testedOf_;   // by run
    std::map<MeasurementKind, uint64_t> kinds_;
    std::unordered_map<uint64_t, std::size_t> at_;   // by tested and kind, into latest_
    std::vector<LineMeasurement> latest_;
};

std::vector<LineMeasurement> readMeasurements(OdbcConnection &connection, const Filter &filter,
                                              const std::vector<LineRun> &runs)
{
    OdbcStatement query = connection.prepare(
        "SELECT m.run_id, s.part, s.step_number, s.step_name, m.name, m.unit, m.low_limit, "
        "m.high_limit, m.value_count, m.mean_value, m.sd, m.min_value, m.max_value FROM "
        "measurements m JOIN steps s ON s.step_id = m.step_id JOIN runs r ON r.run_id = "
        "m.run_id WHERE s.last_attempt = 1 AND m.value_count > 0"
        + filter.sql + " ORDER BY r.started_utc_ms, m.run_id, s.step_number, m.position");
    query.execute(filter.values);
    LatestMeasurements latest(runs);
    while (query.fetch()) {
        LineMeasurement m;
        m.runId = query.text(1).value_or("");
        m.part = query.text(2).value_or("");
        m.stepNumber = query.integer(3).value_or(0);
        m.stepName = query.text(4).value_or("");
        m.name = query.text(5).value_or("");
        m.unit = query.text(6).value_or("");
        m.low = query.number(7);
        m.high = query.number(8);
        m.count = query.integer(9).value_or(0);
        m.mean = query.number(10).value_or(0);
        m.sd = query.number(11).value_or(0);
        m.min = query.number(12).value_or(m.mean);
        m.max = query.number(13).value_or(m.mean);
        latest.add(std::move(m));
    }
    return latest.take();
}

} // namespace

std::string testedBy(const LineRun &run)
{
    return run.unit ? "u" + run.sequence + '\n' + *run.unit : "r" + run.runId;
}

LineRows readLineRows(OdbcConnection &connection, const LineChoice &choice)
{
    const Filter filter = filterOf(choice, "r");
    LineRows rows;
    rows.runs = readRuns(connection,
                         std::string("SELECT ") + RunColumns + " FROM runs r WHERE 1 = 1"
                             + filter.sql + " ORDER BY r.started_utc_ms, r.run_id",
                         filter.values);
    // A unit's first run is looked for at every station and before the
    // choice's start, but not after its end. The units and the sequences
    // are each looked up in a list made once (a pair of them would be a
    // row value, which not every server takes): what this finds beyond the
    // choice's units is no first run of them, and goes unused.
    const Filter chosen = filterOf(choice, "c");
    std::vector<SqlValue> earlierValues;
    std::string until;
    if (choice.untilUtcMs) {
        until = " AND r.started_utc_ms <= ?";
        earlierValues.push_back(std::optional<int64_t>(*choice.untilUtcMs));
    }
    for (int list = 0; list < 2; ++list)
        earlierValues.insert(earlierValues.end(), chosen.values.begin(), chosen.values.end());
    rows.unitsEarlierRuns = readRuns(
        connection,
        std::string("SELECT ") + RunColumns
            + " FROM runs r WHERE r.verdict IN ('pass', 'fail') AND r.unit IS NOT NULL" + until
            + " AND r.unit IN (SELECT c.unit FROM runs c WHERE 1 = 1" + chosen.sql
            + ") AND r.sequence_name IN (SELECT c.sequence_name FROM runs c WHERE 1 = 1"
            + chosen.sql + ") ORDER BY r.started_utc_ms, r.run_id",
        earlierValues);
    rows.stepFailures = readStepFailures(connection, filter);
    rows.measurements = readMeasurements(connection, filter, rows.runs);
    return rows;
}
