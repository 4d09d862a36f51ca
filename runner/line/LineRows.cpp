#include "LineRows.h"

#include "LineChoiceSql.h"
#include "LineTally.h"

#include <algorithm>

namespace {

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

void readRuns(OdbcConnection &connection, const std::string &sql,
              const std::vector<SqlValue> &values, LineTally &tally,
              void (LineTally::*add)(const LineRun &))
{
    OdbcStatement query = connection.prepare(sql);
    query.execute(values);
    while (query.fetch())
        (tally.*add)(runOf(query));
}

// Each station's and each sequence version's middle durations, the runs'
// durations handed over sorted by the database rather than all held here.
void readDurations(OdbcConnection &connection, const RunFilter &filter, LineTally &tally)
{
    OdbcStatement query = connection.prepare(
        "SELECT r.station, r.sequence_name, r.sequence_sha256, r.duration_s FROM runs r WHERE "
        "r.duration_s IS NOT NULL"
        + filter.sql + " ORDER BY r.duration_s");
    query.execute(filter.values);
    LineRun run;
    while (query.fetch()) {
        run.station = query.text(1).value_or("");
        run.sequence = query.text(2).value_or("");
        run.sequenceSha256 = query.text(3).value_or("");
        run.durationS = query.number(4);
        tally.duration(run);
    }
}

// The columns that tell, of a step's or a measurement's row, its run: its
// id first. The columns are read in their order, as not every driver hands
// them over in any other.
constexpr const char *RowRunColumns = "r.run_id, r.started_utc_ms, r.sequence_name, r.unit";

LineRowRun rowRunOf(OdbcStatement &query)
{
    return {query.integer(2).value_or(0), query.text(3).value_or(""), query.text(4)};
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

// Each failed step's row with one of its reasons, or none: the tally counts
// a step's units and reasons, so no row is kept.
void readStepFailures(OdbcConnection &connection, const RunFilter &filter, LineTally &tally)
{
    OdbcStatement query = connection.prepare(
        std::string("SELECT ") + RowRunColumns
        + ", s.part, s.step_number, s.step_name, f.kind, f.code, f.code_text FROM steps s JOIN "
          "runs r ON r.run_id = s.run_id LEFT JOIN failures f ON f.step_id = s.step_id WHERE "
          "s.verdict = 'fail' AND s.last_attempt = 1"
        + filter.sql);
    query.execute(filter.values);
    LineStepFailure failure;
    while (query.fetch()) {
        failure.runId = query.text(1).value_or("");
        const LineRowRun run = rowRunOf(query);
        failure.part = query.text(5).value_or("");
        failure.stepNumber = query.integer(6).value_or(0);
        failure.stepName = query.text(7).value_or("");
        failure.reasons.clear();
        if (std::string reason = reasonOf(query, 8); !reason.empty())
            failure.reasons.push_back(std::move(reason));
        tally.stepFailure(run, failure);
    }
}

// The measurements' rows, the latest run's first: of a unit tested again,
// its latest run's row of each measurement is its own, and the tally passes
// over those of its earlier runs.
void readMeasurements(OdbcConnection &connection, const RunFilter &filter, LineTally &tally)
{
    OdbcStatement query = connection.prepare(
        std::string("SELECT ") + RowRunColumns
        + ", s.part, s.step_number, s.step_name, m.name, m.unit, m.low_limit, m.high_limit, "
          "m.value_count, m.mean_value, m.sd, m.min_value, m.max_value FROM measurements m "
          "JOIN steps s ON s.step_id = m.step_id JOIN runs r ON r.run_id = m.run_id WHERE "
          "s.last_attempt = 1 AND m.value_count > 0"
        + filter.sql
        + " ORDER BY r.started_utc_ms DESC, r.run_id DESC, s.step_number DESC, m.position DESC");
    query.execute(filter.values);
    LineMeasurement m;
    while (query.fetch()) {
        m.runId = query.text(1).value_or("");
        const LineRowRun run = rowRunOf(query);
        m.part = query.text(5).value_or("");
        m.stepNumber = query.integer(6).value_or(0);
        m.stepName = query.text(7).value_or("");
        m.name = query.text(8).value_or("");
        m.unit = query.text(9).value_or("");
        m.low = query.number(10);
        m.high = query.number(11);
        m.count = query.integer(12).value_or(0);
        m.mean = query.number(13).value_or(0);
        m.sd = query.number(14).value_or(0);
        m.min = query.number(15).value_or(m.mean);
        m.max = query.number(16).value_or(m.mean);
        tally.measurement(run, m);
    }
}

// The runs of the choice whose start lies beyond the starts taken.
uint64_t countRunsBeyondStarts(OdbcConnection &connection, const ChoiceValues &choice)
{
    const RunFilter filter = choice.filterOf("r", Starts::Any);
    OdbcStatement query = connection.prepare("SELECT COUNT(*) FROM runs r WHERE NOT (1 = 1"
                                             + startTaken("r") + ")" + filter.sql);
    query.execute(filter.values);
    uint64_t runs = 0;
    if (query.fetch())
        runs = uint64_t(std::max<int64_t>(query.integer(1).value_or(0), 0));
    while (query.fetch()) {
    }
    return runs;
}

} // namespace

void readLineRows(OdbcConnection &connection, const LineChoice &asked, LineTally &tally)
{
    const ChoiceValues choice(connection, asked);
    tally.runsBeyondStarts(countRunsBeyondStarts(connection, choice));
    const RunFilter filter = choice.filterOf("r");
    readRuns(connection,
             std::string("SELECT ") + RunColumns + " FROM runs r WHERE 1 = 1" + filter.sql
                 + " ORDER BY r.started_utc_ms, r.run_id",
             filter.values, tally, &LineTally::chosenRun);
    // A unit's first run is looked for at every station and before the
    // choice's start (from 1970 on), but not after its end. The units and
    // the sequences are each looked up in a list made once (a pair of them
    // would be a row value, which not every server takes): what this finds
    // beyond the choice's units is no first run of them, and goes unused.
    const RunFilter chosen = choice.filterOf("c");
    const RunFilter until = choice.untilFilter("r");
    std::vector<SqlValue> earlierValues = until.values;
    for (int list = 0; list < 2; ++list)
        earlierValues.insert(earlierValues.end(), chosen.values.begin(), chosen.values.end());
    readRuns(
        connection,
        std::string("SELECT ") + RunColumns
            + " FROM runs r WHERE r.verdict IN ('pass', 'fail') AND r.unit IS NOT NULL"
            + startTaken("r") + until.sql
            + " AND r.unit IN (SELECT c.unit FROM runs c WHERE 1 = 1" + chosen.sql
            + ") AND r.sequence_name IN (SELECT c.sequence_name FROM runs c WHERE 1 = 1"
            + chosen.sql + ") ORDER BY r.started_utc_ms, r.run_id",
        earlierValues, tally, &LineTally::earlierRun);
    readDurations(connection, filter, tally);
    readStepFailures(connection, filter, tally);
    readMeasurements(connection, filter, tally);
}
