/*
 * Turns the record of a run into rows for the four tables of results. addStepRows() is called as
 * each step attempt ends and gives its rows one new step key; runRows() adds the run's own row at
 * the end. Values are matched to columns by position alone, so the column lists and the functions
 * that make rows must change together. Texts pass through text(), which makes them valid and cuts
 * them to their column, and a missing value stays a none of its column's type.
 */
#include "RunRows.h"

#include "CallTime.h"
#include "ExpectationKeys.h"
#include "LocalTimeText.h"
#include "RandomUuid.h"
#include "ResultsSchema.h"
#include "RunRecord.h"
#include "Utf8Text.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

namespace columns {

using enum ColumnType;

// In the order runRow() gives its values. Whole stands for an int64_t and Number for a double, and
// the type here must be the one the value is made with.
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

// In the order of stepRow(). last_attempt is Whole, with 1 or 0, though its column is a SMALLINT.
constexpr RowColumn StepColumns[] = {
    {"step_id", Text},        {"run_id", Text},          {"step_number", Whole},
    {"part", Text},           {"step_name", Text},       {"call_kind", Text},
    {"attempt", Whole},       {"last_attempt", Whole},   {"verdict", Text},
    {"exchanges", Whole},     {"failed", Whole},         {"not_made", Whole},
    {"more_reasons", Whole},  {"missed_beats", Whole},   {"duration_s", Number},
    {"waited_s", Number},     {"call_min_ms", Number},   {"call_median_ms", Number},
    {"call_p99_ms", Number},  {"call_max_ms", Number}};

// In the order of measurementRow().
constexpr RowColumn MeasurementColumns[] = {
    {"measurement_id", Text}, {"step_id", Text},       {"run_id", Text},
    {"position", Whole},      {"key_name", Text},      {"name", Text},
    {"unit", Text},           {"decimals", Whole},     {"value_count", Whole},
    {"min_value", Number},    {"mean_value", Number},  {"max_value", Number},
    {"sd", Number},           {"low_limit", Number},   {"high_limit", Number},
    {"missed", Whole},        {"cpk", Number}};

// In the order of failureRow().
constexpr RowColumn FailureColumns[] = {
    {"failure_id", Text}, {"step_id", Text}, {"run_id", Text},   {"kind", Text},
    {"code", Whole},      {"code_text", Text}, {"exchanges", Whole}};

} // namespace columns

// In the order the schema makes them, so that rows stored in this order find the rows their keys
// refer to.
constexpr RowTable Tables[RowTableCount] = {{"runs", columns::RunColumns},
                                            {"steps", columns::StepColumns},
                                            {"measurements", columns::MeasurementColumns},
                                            {"failures", columns::FailureColumns}};

using namespace ColumnLength;
using std::optional;

// Valid UTF-8 whatever the record holds, each part that is none replaced by
// U+FFFD, so that every database gets the same text (Windows' ODBC takes
// UTF-16, which such a part has no form in) and the spool keeps it as is.
SqlValue text(const std::string &value, std::size_t length)
{
    // Made valid before it is cut, since cutToColumn() tells characters by their lead bytes.
    return optional<std::string>(cutToColumn(validUtf8(value), length));
}

SqlValue text(const optional<std::string> &value, std::size_t length)
{
    // None and an empty text stay apart: an empty text that is given is stored as an empty text.
    return value ? text(*value, length) : SqlValue(optional<std::string>());
}

SqlValue noText()
{
    // SqlValue holds an optional of each type, so even a none says which type it is of. noWhole()
    // and noNumber() do the same for theirs.
    return optional<std::string>();
}

SqlValue whole(uint64_t value)
{
    // BIGINT is signed, so VALUE is at most 2^63 - 1; the counts and codes given here are far
    // smaller.
    return optional<int64_t>(int64_t(value));
}

SqlValue number(const optional<double> &value)
{
    return value;
}

SqlValue seconds(std::chrono::nanoseconds duration)
{
    // 1,500,000,000 ns are stored as 1.5.
    return optional<double>(double(duration.count()) / 1e9);
}

// A step's call times as its JSON Lines line gives them; none where it made
// no call.
std::array<SqlValue, 4> callTimes(const CallTimes &times)
{
    // Four nones in place of zeros, which would read as calls that took no time. The order is min,
    // median, p99, max, and runRow() and stepRow() take them by index.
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
    // With an offset in the context both the start and the end are shown in it; otherwise the
    // computer's own zone at that time counts.
    const LocalTime local = context.shownUtcOffset ? localTimeAt(time, *context.shownUtcOffset)
                                                   : localTime(time);
    // floor rounds down before 1970 as well, where a duration_cast would round towards zero.
    const auto utcMilliseconds
        = std::chrono::floor<std::chrono::milliseconds>(time).time_since_epoch().count();
    return {optional<std::string>(iso8601Text(local)), optional<int64_t>(utcMilliseconds)};
}

std::string jsonTexts(const std::vector<std::string> &texts)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    // Given with its length, so that a text holding a zero byte is written whole. No texts at all
    // give "[]".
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
        // The type of a parameter survives: a text "5" is written in quotes and a whole 5 without.
        // What is neither text nor int64_t must be a double, or std::get throws.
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
    // The end is the start plus the run's duration, so the three columns agree even if the
    // computer's clock was set during the run.
    const auto [endedAt, endedUtc] = moment(
        context.startedAt
            + std::chrono::duration_cast<std::chrono::system_clock::duration>(summary.duration),
        context);
    // The mean has a guard of its own, as callTimes() covers the other four.
    const bool timed = summary.callTimes.count() > 0;
    const std::array<SqlValue, 4> times = callTimes(summary.callTimes);
    // One value for each of RunColumns, in their order. A value added in the middle moves all
    // after it to the next column, so add it there at the same place.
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

SqlValue noWhole()
{
    return optional<int64_t>();
}

SqlValue noNumber()
{
    return optional<double>();
}

Row stepRow(const SqlValue &stepId, const SqlValue &runId, const StepResult &result)
{
    const Step &step = *result.step;
    // RESULT's step is read through a pointer, which must still point to the step here; the row
    // copies what it needs from it.
    const std::array<SqlValue, 4> times = callTimes(result.callTimes);
    return {stepId, runId, whole(result.index), text(std::string(partKind(step.part).name), Word),
            text(step.name, Name), text(std::string(callName(step.call)), Word),
            whole(result.attempt), whole(result.lastAttempt ? 1 : 0),
            text(std::string(verdictName(result.verdict)), Word), whole(result.exchanges),
            whole(result.failed), whole(result.notMade), whole(result.moreReasons),
            whole(result.missedBeats), seconds(result.duration), seconds(result.waited),
            times[0], times[1], times[2], times[3]};
}

// Its statistics none where no exchange measured it.
Row measurementRow(const SqlValue &stepId, const SqlValue &runId, std::size_t position,
                   const MeasurementResult &m)
{
    // POSITION counts from 1. Without a measured value, min, mean and max are none and not the
    // numbers the result happens to hold; sd, the limits and cpk are optionals and tell that
    // themselves. The key indexes ExpectationKeys and must lie within it.
    return {text(randomUuid(), Id), stepId, runId, whole(position),
            text(std::string(ExpectationKeys[m.key].name), Key), text(m.name, Name),
            m.unit.empty() ? noText() : text(m.unit, Key), optional<int64_t>(m.decimals),
            whole(m.count), m.count ? number(m.min) : noNumber(),
            m.count ? number(m.mean) : noNumber(), m.count ? number(m.max) : noNumber(),
            number(m.sd), number(m.low), number(m.high), whole(m.missed), number(m.cpk)};
}

// KIND "code": the code, its text where it has one; "other_codes": how many
// codes the others were; "limits": neither.
Row failureRow(const SqlValue &stepId, const SqlValue &runId, const char *kind,
               std::optional<uint32_t> code, const std::string &codeText, uint64_t exchanges)
{
    // Whether there is a code is asked of the optional, so the code 0 is stored as 0 and not as
    // none.
    return {text(randomUuid(), Id), stepId, runId, text(std::string(kind), Word),
            code ? whole(*code) : noWhole(), codeText.empty() ? noText() : text(codeText, Text),
            whole(exchanges)};
}

} // namespace

std::span<const RowTable, RowTableCount> rowTables()
{
    return Tables;
}

const std::string &RunRows::runId() const
{
    // Needs the run's row, which runRows() adds: on the step rows of a record, at(0) throws
    // std::out_of_range. It also counts on run_id being the first column. The reference lasts as
    // long as that row does.
    return *std::get<optional<std::string>>(tables[Runs].at(0).at(0));
}

void addStepRows(RunRows &rows, const std::string &runId, const StepResult &result,
                 const AttemptFailures &failures)
{
    // Made once for each call and put into the step's, measurements' and failures' rows, which
    // ties them together. A step tried twice thus has two rows with different keys and attempt
    // numbers.
    const SqlValue stepId = text(randomUuid(), Id);
    const SqlValue run = text(runId, Id);
    rows.tables[RunRows::Steps].push_back(stepRow(stepId, run, result));
    for (std::size_t i = 0; i < result.measurements.size(); ++i)
        rows.tables[RunRows::Measurements].push_back(
            measurementRow(stepId, run, i + 1, result.measurements[i]));
    std::vector<Row> &failureRows = rows.tables[RunRows::Failures];
    // One row for each code kept on its own, with the number of exchanges that gave it.
    for (const auto &[code, byCode] : failures.byCode.kept())
        failureRows.push_back(failureRow(stepId, run, "code", code, byCode.text, byCode.count));
    // The codes not kept one by one share a row. With 12 such codes in 40 exchanges its text is
    // "12 other codes" and its exchanges 40; "at least" goes in front where the number of codes is
    // a lower bound.
    if (const FailuresByCode::Others &others = failures.byCode.others(); others.count > 0)
        failureRows.push_back(failureRow(stepId, run, "other_codes", std::nullopt,
                                         (others.atLeast ? "at least " : "")
                                             + std::to_string(others.codes) + " other codes",
                                         others.count));
    // No row for a count of 0: an attempt without failed exchanges adds nothing to the failures.
    if (failures.onLimits > 0)
        failureRows.push_back(
            failureRow(stepId, run, "limits", std::nullopt, "", failures.onLimits));
}

RunRows runRows(const RunRecord &record)
{
    // A copy, so the record keeps its step rows and can be turned into rows again with the same
    // step keys.
    RunRows rows = record.stepRows;
    // Set and not appended, so there is exactly one row for the run. Its run_id comes from the
    // same context as the one in the step rows.
    rows.tables[RunRows::Runs] = {runRow(record)};
    return rows;
}
