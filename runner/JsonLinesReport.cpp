/*
 * Writes a run as JSON Lines, one object to a line, told apart by its "type": run, exchange, step
 * or summary. Each callback builds its object from what it is handed, and writeLine() puts it out
 * as text. The objects keep their keys in the order of insertion, so the order of the statements
 * here is the order in the file. runStarted() has to come before runDone(), which repeats the name
 * and parameters stored there.
 */
#include "JsonLinesReport.h"

#include "LocalTimeText.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <variant>

namespace {

using json = nlohmann::ordered_json;

// Cut to whole microseconds first, so the number has at most three decimals: 1,234,567 ns becomes
// 1234 µs and is written as 1.234.
double milliseconds(std::chrono::nanoseconds duration)
{
    return double(std::chrono::duration_cast<std::chrono::microseconds>(duration).count()) / 1000.0;
}

// The same cut at whole milliseconds: 2,345,678,901 ns becomes 2.345.
double seconds(std::chrono::nanoseconds duration)
{
    return double(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count()) / 1000.0;
}

std::string timeText(std::chrono::system_clock::time_point moment)
{
    return iso8601Text(localTime(moment));
}

// FULL is for the summary, which gets min, mean, p50, p99 and max; a step's line gets min, median
// and max. With no times each value is 0, as CallTimes returns zero then.
json callTimes(const CallTimes &times, bool full)
{
    json object = {{"min", milliseconds(times.min())}};
    if (full)
        object["mean"] = milliseconds(times.mean());
    // The same 50th percentile under two names; readers of the report have to look for "p50" in
    // the summary and "median" in a step.
    object[full ? "p50" : "median"] = milliseconds(times.percentile(50));
    if (full)
        object["p99"] = milliseconds(times.percentile(99));
    object["max"] = milliseconds(times.max());
    return object;
}

json exchangeObject(const Step &step, const Exchange &exchange)
{
    json object = {{"type", "exchange"},
                   {"step", exchange.step},
                   {"step_name", step.name},
                   {"exchange", exchange.index},
                   {"call", callName(exchange.call)},
                   {"time", timeText(exchange.startedAt)},
                   {"handle", exchange.handle}};
    // Only the fields that belong to the call are added, so a reader must expect keys to be
    // absent; a call without a case here has just the common ones.
    switch (exchange.call) {
    case Call::Version:
        object["version"] = exchange.version;
        object["shown_version"] = exchange.shownVersion;
        break;
    case Call::SetConfig:
    case Call::GetConfig:
        object["baud"] = exchange.parameters.baud;
        object["timeout"] = exchange.parameters.timeout;
        object["repetitions"] = exchange.parameters.repetitions;
        break;
    case Call::Send: object["sent"] = exchange.sent; break;
    default: break;
    }
    object["code"] = exchange.code;
    object["code_text"] = exchange.errorText;
    // Tested apart from the switch so that the reply's fields follow the code and its text in the
    // line.
    if (exchange.call == Call::Send) {
        object["reply"] = exchange.reply;
        object["status"] = exchange.statusRegister;
        object["rx_status"] = exchange.rxStatus;
        object["rx_status_text"] = exchange.rxStatusText;
        object["shown"] = {{"decimals", exchange.shown.decimals},
                           {"dword", exchange.shown.dword},
                           {"real", exchange.shown.real},
                           {"string", exchange.shown.characters}};
    }
    object["call_ms"] = milliseconds(exchange.callTime);
    // The verdict comes from the list of failures itself, so "reasons" is empty exactly when the
    // exchange passed.
    object["verdict"] = verdictName(exchange.passed() ? Verdict::Pass : Verdict::Fail);
    object["reasons"] = exchange.failures;
    return object;
}

json parametersObject(const std::vector<Parameter> &parameters)
{
    // Made an object explicitly, so a sequence without parameters gives {} and not null.
    json object = json::object();
    // The visit hands over the value in the type the variant holds, so a number stays a number in
    // the JSON and is not turned into text. Should a name occur twice, the later value replaces
    // the earlier.
    for (const Parameter &parameter : parameters)
        std::visit([&](const auto &value) { object[parameter.name] = value; }, parameter.value);
    return object;
}

// A missing text keeps its key with the value null, which sets it apart from an empty text.
json textOrNull(const std::optional<std::string> &text)
{
    return text ? json(*text) : json(nullptr);
}

// Texts are valid UTF-8 as decoded; should one not be, its bad bytes are
// replaced rather than losing the line.
void writeLine(ReportFile &file, const json &object)
{
    // The indent of -1 puts the whole object on one line, and line breaks inside texts are
    // escaped, so the newline added here is the only one. With false, characters outside ASCII are
    // written as they are.
    file.write(object.dump(-1, ' ', false, json::error_handler_t::replace) + "\n");
}

} // namespace

void JsonLinesReport::runStarted(const Sequence &sequence, const RunContext &context)
{
    // Kept for the summary line, as runDone() is handed no sequence.
    m_sequenceName = sequence.name;
    m_parameters = sequence.parameters;
    writeLine(m_file, {{"type", "run"},
                        {"runner_version", context.runnerVersion},
                        {"command_line", context.commandLine},
                        {"time", timeText(context.startedAt)},
                        {"name", sequence.name},
                        {"sequence_file", context.sequenceFile},
                        {"sequence_sha256", context.sequenceSha256},
                        {"parameters", parametersObject(sequence.parameters)},
                        {"unit", textOrNull(context.unit)},
                        {"operator", textOrNull(context.operatorName)},
                        {"station", context.station},
                        {"library", context.libraryPath}});
}

void JsonLinesReport::exchangeDone(const Step &step, const Exchange &exchange)
{
    writeLine(m_file, exchangeObject(step, exchange));
}

void JsonLinesReport::stepDone(const StepResult &result)
{
    writeLine(m_file, {{"type", "step"},
                        {"step", result.index},
                        {"name", result.step->name},
                        {"call", callName(result.step->call)},
                        {"verdict", verdictName(result.verdict)},
                        {"exchanges", result.exchanges},
                        {"failed", result.failed},
                        {"max_failed", result.step->expect.maxFailed},
                        {"reasons", result.reasons},
                        {"more_reasons", result.moreReasons},
                        {"call_ms", callTimes(result.callTimes, false)},
                        {"missed_beats", result.missedBeats},
                        {"duration_s", seconds(result.duration)}});
}

void JsonLinesReport::runDone(const RunSummary &summary)
{
    // Starts as an empty array, so a run without failures gives [] and not null.
    json byCode = json::array();
    for (const auto &[code, failures] : summary.failuresByCode)
        byCode.push_back({{"code", code}, {"text", failures.text}, {"count", failures.count}});
    // Stays null unless the summary holds a closing call, so "closing_done" is present in every
    // summary line.
    json closing = nullptr;
    if (summary.closingDone)
        closing = {{"time", timeText(summary.closingDone->startedAt)},
                   {"handle", summary.closingDone->handle},
                   {"code", summary.closingDone->code},
                   {"call_ms", milliseconds(summary.closingDone->callTime)}};
    writeLine(m_file, {{"type", "summary"},
                        {"name", m_sequenceName},
                        {"parameters", parametersObject(m_parameters)},
                        {"verdict", verdictName(summary.verdict)},
                        {"steps", summary.steps},
                        {"passed", summary.passed},
                        {"failed", summary.failed},
                        {"not_run", summary.notRun},
                        {"exchanges", summary.exchanges},
                        {"failed_exchanges", summary.failedExchanges},
                        {"failures_by_code", byCode},
                        {"failed_limits", summary.failedOnLimits},
                        {"call_ms", callTimes(summary.callTimes, true)},
                        {"missed_beats", summary.missedBeats},
                        {"closing_done", closing},
                        {"duration_s", seconds(summary.duration)}});
}
