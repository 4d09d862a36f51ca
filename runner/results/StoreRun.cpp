#include "StoreRun.h"

#include "CallTime.h"
#include "ExpectationKeys.h"
#include "LocalTimeText.h"
#include "OdbcError.h"
#include "ResultsSchema.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>

namespace {

using namespace ColumnLength;
using std::optional;

SqlValue text(const std::string &value, std::size_t length)
{
    return optional<std::string>(cutToColumn(value, length));
}

SqlValue text(const optional<std::string> &value, std::size_t length)
{
    return value ? text(*value, length) : SqlValue(optional<std::string>());
}

SqlValue whole(uint64_t value)
{
    return optional<int64_t>(int64_t(value));
}

SqlValue number(const optional<double> &value)
{
    return value;
}

SqlValue seconds(std::chrono::nanoseconds duration)
{
    return optional<double>(double(duration.count()) / 1e9);
}

// A step's call times as its JSON Lines line gives them; none where it made
// no call.
std::array<SqlValue, 4> callTimes(const CallTimes &times)
{
    if (times.count() == 0)
        return {optional<double>(), optional<double>(), optional<double>(), optional<double>()};
    return {optional<double>(callMilliseconds(times.min())),
            optional<double>(callMilliseconds(times.median())),
            optional<double>(callMilliseconds(times.percentile(99))),
            optional<double>(callMilliseconds(times.max()))};
}

// The time as the run's computer showed it, and in UTC milliseconds.
std::pair<SqlValue, SqlValue> moment(std::chrono::system_clock::time_point time,
                                     const RunContext &context)
{
    const LocalTime local = context.shownUtcOffset ? localTimeAt(time, *context.shownUtcOffset)
                                                   : localTime(time);
    const auto utcMilliseconds
        = std::chrono::floor<std::chrono::milliseconds>(time).time_since_epoch().count();
    return {optional<std::string>(iso8601Text(local)), optional<int64_t>(utcMilliseconds)};
}

std::string jsonTexts(const std::vector<std::string> &texts)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const std::string &text : texts)
        writer.String(text.data(), rapidjson::SizeType(text.size()));
    writer.EndArray();
    return buffer.GetString();
}

std::string jsonParameters(const std::vector<Parameter> &parameters)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const Parameter &parameter : parameters) {
        writer.Key(parameter.name.data(), rapidjson::SizeType(parameter.name.size()));
        if (const auto *value = std::get_if<std::string>(&parameter.value))
            writer.String(value->data(), rapidjson::SizeType(value->size()));
        else if (const auto *integer = std::get_if<int64_t>(&parameter.value))
            writer.Int64(*integer);
        else
            writer.Double(std::get<double>(parameter.value));
    }
    writer.EndObject();
    return buffer.GetString();
}

void insertRun(OdbcConnection &connection, const RunRecord &record)
{
    const RunContext &context = record.context;
    const RunSummary &summary = record.summary;
    const auto [startedAt, startedUtc] = moment(context.startedAt, context);
    const auto [endedAt, endedUtc] = moment(
        context.startedAt
            + std::chrono::duration_cast<std::chrono::system_clock::duration>(summary.duration),
        context);
    const bool timed = summary.callTimes.count() > 0;
    const std::array<SqlValue, 4> times = callTimes(summary.callTimes);
    const SqlValue values[] = {
        text(context.runId, Id), text(context.runnerVersion, Key),
        text(jsonTexts(context.commandLine), List), startedAt, startedUtc, endedAt, endedUtc,
        text(record.sequenceName, Name), text(context.sequenceFile, Text),
        text(context.sequenceSha256, 64), text(jsonParameters(record.parameters), List),
        text(context.unit, Name), text(context.operatorName, Name), text(context.station, Name),
        text(context.libraryPath, Text), text(std::string(verdictName(summary.verdict)), Word),
        whole(summary.steps), whole(summary.passed), whole(summary.failed), whole(summary.notRun),
        whole(summary.passedOnRetry), whole(summary.exchanges), whole(summary.failedExchanges),
        whole(summary.failedOnLimits), whole(summary.missedBeats), seconds(summary.duration),
        timed ? optional<double>(callMilliseconds(summary.callTimes.mean())) : optional<double>(),
        times[0], times[1], times[2], times[3], text(record.firstFailure, Text)};
    connection
        .prepare("INSERT INTO runs (run_id, runner_version, command_line, started_at, "
                 "started_utc_ms, ended_at, ended_utc_ms, sequence_name, sequence_file, "
                 "sequence_sha256, parameters, unit, operator_name, station, library, verdict, "
                 "steps, passed, failed, not_run, passed_on_retry, exchanges, failed_exchanges, "
                 "failed_on_limits, missed_beats, duration_s, call_mean_ms, call_min_ms, "
                 "call_median_ms, call_p99_ms, call_max_ms, first_failure) VALUES (?, ?, ?, ?, "
                 "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                 "?, ?)")
        .execute(values);
}

const char *failureKindName(FailureRow::Kind kind)
{
    switch (kind) {
    case FailureRow::Kind::Code: return "code";
    case FailureRow::Kind::OtherCodes: return "other_codes";
    case FailureRow::Kind::Limits: return "limits";
    }
    return "code";
}

void insertSteps(OdbcConnection &connection, const RunRecord &record)
{
    OdbcStatement steps = connection.prepare(
        "INSERT INTO steps (step_id, run_id, step_number, part, step_name, call_kind, attempt, "
        "last_attempt, verdict, exchanges, failed, not_made, more_reasons, missed_beats, "
        "duration_s, waited_s, call_min_ms, call_median_ms, call_p99_ms, call_max_ms) VALUES (?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    OdbcStatement measurements = connection.prepare(
        "INSERT INTO measurements (measurement_id, step_id, run_id, position, key_name, name, "
        "unit, decimals, value_count, min_value, mean_value, max_value, sd, low_limit, "
        "high_limit, missed, cpk) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    OdbcStatement failures = connection.prepare(
        "INSERT INTO failures (failure_id, step_id, run_id, kind, code, code_text, exchanges) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    const SqlValue runId = text(record.context.runId, Id);
    for (const StepRow &step : record.steps) {
        const SqlValue stepId = text(step.stepId, Id);
        const std::array<SqlValue, 4> times = callTimes(step.callTimes);
        const SqlValue stepValues[] = {
            stepId, runId, whole(step.number), text(std::string(partKind(step.part).name), Word),
            text(step.name, Name), text(std::string(callName(step.call)), Word),
            whole(step.attempt), whole(step.lastAttempt ? 1 : 0),
            text(std::string(verdictName(step.verdict)), Word), whole(step.exchanges),
            whole(step.failed), whole(step.notMade), whole(step.moreReasons),
            whole(step.missedBeats), seconds(step.duration), seconds(step.waited), times[0],
            times[1], times[2], times[3]};
        steps.execute(stepValues);
        for (std::size_t i = 0; i < step.measurements.size(); ++i) {
            const MeasurementRow &row = step.measurements[i];
            const MeasurementResult &m = row.result;
            const SqlValue values[] = {
                text(row.measurementId, Id), stepId, runId, whole(i + 1), text(row.keyName, Key),
                text(m.name, Name),
                m.unit.empty() ? SqlValue(optional<std::string>()) : text(m.unit, Key),
                optional<int64_t>(m.decimals), whole(m.count),
                m.count ? number(m.min) : number(std::nullopt),
                m.count ? number(m.mean) : number(std::nullopt),
                m.count ? number(m.max) : number(std::nullopt), number(m.sd), number(m.low),
                number(m.high), whole(m.missed), number(m.cpk)};
            measurements.execute(values);
        }
        for (const FailureRow &row : step.failures) {
            const SqlValue values[] = {
                text(row.failureId, Id), stepId, runId,
                text(std::string(failureKindName(row.kind)), Word),
                row.code ? whole(*row.code) : SqlValue(optional<int64_t>()),
                row.text.empty() ? SqlValue(optional<std::string>()) : text(row.text, Text),
                whole(row.exchanges)};
            failures.execute(values);
        }
    }
}

bool runIsStored(OdbcConnection &connection, const std::string &runId)
{
    OdbcStatement query = connection.prepare("SELECT COUNT(*) FROM runs WHERE run_id = ?");
    const SqlValue key[] = {text(runId, Id)};
    query.execute(key);
    const bool stored = query.fetch() && query.integer(1).value_or(0) > 0;
    while (query.fetch()) {
    }
    return stored;
}

} // namespace

RunStored storeRun(OdbcConnection &connection, const RunRecord &record)
{
    connection.setAutocommit(false);
    try {
        insertRun(connection, record);
    } catch (const OdbcError &) {
        // A unique-key violation has no one SQLSTATE across drivers: the
        // row itself tells.
        connection.rollback();
        connection.setAutocommit(true);
        if (runIsStored(connection, record.context.runId))
            return RunStored::Already;
        throw;
    }
    try {
        insertSteps(connection, record);
        connection.commit();
    } catch (const OdbcError &) {
        connection.rollback();
        connection.setAutocommit(true);
        throw;
    }
    connection.setAutocommit(true);
    return RunStored::Now;
}
