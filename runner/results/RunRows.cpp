#include "RunRows.h"

#include "CallTime.h"
#include "ExpectationKeys.h"
#include "LocalTimeText.h"
#include "ResultsSchema.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

namespace columns {

using enum ColumnType;

constexpr RowColumn RunColumns[] = {
    {"run_id", Text},         {"runner_version", Text},   {"command_line", Text},
    {"started_at", Text},     {"started_utc_ms", Whole},  {"ended_at", Text},
    {"ended_utc_ms", Whole},  {"sequence_name", Text},    {"sequence_file", Text},
    {"sequence_sha256", Text}, {"parameters", Text},      {"unit", Text},
    {"operator_name", Text},  {"station", Text},          {"library", Text},
    {"verdict", Text},        {"steps", Whole},           {"passed", Whole},
    {"failed", Whole},        {"not_run", Whole},         {"passed_on_retry", Whole},
    {"exchanges", Whole},     {"failed_exchanges", Whole}, {"failed_on_limits", Whole},
    {"missed_beats", Whole},  {"duration_s", Number},     {"call_mean_ms", Number},
    {"call_min_ms", Number},  {"call_median_ms", Number}, {"call_p99_ms", Number},
    {"call_max_ms", Number},  {"first_failure", Text}};

constexpr RowColumn StepColumns[] = {
    {"step_id", Text},        {"run_id", Text},          {"step_number", Whole},
    {"part", Text},           {"step_name", Text},       {"call_kind", Text},
    {"attempt", Whole},       {"last_attempt", Whole},   {"verdict", Text},
    {"exchanges", Whole},     {"failed", Whole},         {"not_made", Whole},
    {"more_reasons", Whole},  {"missed_beats", Whole},   {"duration_s", Number},
    {"waited_s", Number},     {"call_min_ms", Number},   {"call_median_ms", Number},
    {"call_p99_ms", Number},  {"call_max_ms", Number}};

constexpr RowColumn MeasurementColumns[] = {
    {"measurement_id", Text}, {"step_id", Text},       {"run_id", Text},
    {"position", Whole},      {"key_name", Text},      {"name", Text},
    {"unit", Text},           {"decimals", Whole},     {"value_count", Whole},
    {"min_value", Number},    {"mean_value", Number},  {"max_value", Number},
    {"sd", Number},           {"low_limit", Number},   {"high_limit", Number},
    {"missed", Whole},        {"cpk", Number}};

constexpr RowColumn FailureColumns[] = {
    {"failure_id", Text}, {"step_id", Text}, {"run_id", Text},   {"kind", Text},
    {"code", Whole},      {"code_text", Text}, {"exchanges", Whole}};

} // namespace columns

constexpr RowTable Tables[RowTableCount] = {{"runs", columns::RunColumns},
                                            {"steps", columns::StepColumns},
                                            {"measurements", columns::MeasurementColumns},
                                            {"failures", columns::FailureColumns}};

using namespace ColumnLength;
using std::optional;

enum TableIndex { Runs, Steps, Measurements, Failures };

SqlValue text(const std::string &value, std::size_t length)
{
    return optional<std::string>(cutToColumn(value, length));
}

SqlValue text(const optional<std::string> &value, std::size_t length)
{
    return value ? text(*value, length) : SqlValue(optional<std::string>());
}

SqlValue noText()
{
    return optional<std::string>();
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

Row runRow(const RunRecord &record)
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
    return {text(context.runId, Id), text(context.runnerVersion, Key),
            text(jsonTexts(context.commandLine), List), startedAt, startedUtc, endedAt, endedUtc,
            text(record.sequenceName, Name), text(context.sequenceFile, Text),
            text(context.sequenceSha256, 64), text(jsonParameters(record.parameters), List),
            text(context.unit, Name), text(context.operatorName, Name), text(context.station, Name),
            text(context.libraryPath, Text), text(std::string(verdictName(summary.verdict)), Word),
            whole(summary.steps), whole(summary.passed), whole(summary.failed),
            whole(summary.notRun), whole(summary.passedOnRetry), whole(summary.exchanges),
            whole(summary.failedExchanges), whole(summary.failedOnLimits),
            whole(summary.missedBeats), seconds(summary.duration),
            timed ? optional<double>(callMilliseconds(summary.callTimes.mean()))
                  : optional<double>(),
            times[0], times[1], times[2], times[3], text(record.firstFailure, Text)};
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

void addStepRows(RunRows &rows, const SqlValue &runId, const StepRow &step)
{
    const SqlValue stepId = text(step.stepId, Id);
    const std::array<SqlValue, 4> times = callTimes(step.callTimes);
    rows.tables[Steps].push_back(
        {stepId, runId, whole(step.number), text(std::string(partKind(step.part).name), Word),
         text(step.name, Name), text(std::string(callName(step.call)), Word), whole(step.attempt),
         whole(step.lastAttempt ? 1 : 0), text(std::string(verdictName(step.verdict)), Word),
         whole(step.exchanges), whole(step.failed), whole(step.notMade), whole(step.moreReasons),
         whole(step.missedBeats), seconds(step.duration), seconds(step.waited), times[0],
         times[1], times[2], times[3]});
    for (std::size_t i = 0; i < step.measurements.size(); ++i) {
        const MeasurementRow &row = step.measurements[i];
        const MeasurementResult &m = row.result;
        rows.tables[Measurements].push_back(
            {text(row.measurementId, Id), stepId, runId, whole(i + 1), text(row.keyName, Key),
             text(m.name, Name), m.unit.empty() ? noText() : text(m.unit, Key),
             optional<int64_t>(m.decimals), whole(m.count),
             m.count ? number(m.min) : number(std::nullopt),
             m.count ? number(m.mean) : number(std::nullopt),
             m.count ? number(m.max) : number(std::nullopt), number(m.sd), number(m.low),
             number(m.high), whole(m.missed), number(m.cpk)});
    }
    for (const FailureRow &row : step.failures)
        rows.tables[Failures].push_back(
            {text(row.failureId, Id), stepId, runId,
             text(std::string(failureKindName(row.kind)), Word),
             row.code ? whole(*row.code) : SqlValue(optional<int64_t>()),
             row.text.empty() ? noText() : text(row.text, Text), whole(row.exchanges)});
}

} // namespace

std::span<const RowTable, RowTableCount> rowTables()
{
    return Tables;
}

const std::string &RunRows::runId() const
{
    return *std::get<optional<std::string>>(tables[Runs].at(0).at(0));
}

RunRows runRows(const RunRecord &record)
{
    RunRows rows;
    rows.tables[Runs].push_back(runRow(record));
    const SqlValue runId = rows.tables[Runs].front().front();
    for (const StepRow &step : record.steps)
        addStepRows(rows, runId, step);
    return rows;
}
