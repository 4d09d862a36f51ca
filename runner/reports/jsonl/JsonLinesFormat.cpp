#include "JsonLinesFormat.h"

#include "CallKinds.h"
#include "LocalTimeText.h"
#include "ReportTexts.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <variant>

namespace JsonLines {

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// A duration read back, in its unit's thousandths. Any log a run wrote lies
// far within a billion of its units; beyond that, times would overflow the
// clock's arithmetic.
int64_t readThousandths(const Object &object, std::string_view key)
{
    const double value = object.at(key).get<double>();
    if (!(value >= 0 && value <= 1e9))
        throw std::invalid_argument("\"" + std::string(key) + "\" is out of range");
    return std::llround(value * 1000.0);
}

std::chrono::nanoseconds readMilliseconds(const Object &object, std::string_view key)
{
    return microseconds(readThousandths(object, key));
}

std::chrono::nanoseconds readSeconds(const Object &object, std::string_view key)
{
    return milliseconds(readThousandths(object, key));
}

std::string timeText(std::chrono::system_clock::time_point moment)
{
    return iso8601Text(localTime(moment));
}

// The system clock counts nanoseconds and reaches the year 2262; a run's
// times, and its duration after them, lie well within.
LocalTime readTime(const Object &text)
{
    const auto time = parsedIso8601(text.get<std::string>());
    if (!time)
        throw std::invalid_argument("\"time\" is not a time as the runner writes it");
    if (time->date.year() < std::chrono::year{1970} || time->date.year() > std::chrono::year{2200})
        throw std::invalid_argument("\"time\" is out of range: not a year from 1970 to 2200");
    return *time;
}

Object callTimes(const CallTimes &times, bool full)
{
    Object object = {{"min", callMilliseconds(times.min())}};
    if (full)
        object["mean"] = callMilliseconds(times.mean());
    object[full ? "p50" : "median"] = callMilliseconds(times.median());
    object["p99"] = callMilliseconds(times.percentile(99));
    object["max"] = callMilliseconds(times.max());
    return object;
}

Object parametersObject(const std::vector<Parameter> &parameters)
{
    Object object = Object::object();
    for (const Parameter &parameter : parameters)
        std::visit([&](const auto &value) { object[parameter.name] = value; }, parameter.value);
    return object;
}

std::vector<Parameter> readParameters(const Object &object)
{
    std::vector<Parameter> parameters;
    for (const auto &[name, value] : object.items()) {
        if (value.is_string())
            parameters.push_back({name, value.get<std::string>()});
        else if (value.is_number_integer())
            parameters.push_back({name, value.get<int64_t>()});
        else
            parameters.push_back({name, value.get<double>()});
    }
    return parameters;
}

Object textOrNull(const std::optional<std::string> &text)
{
    return text ? Object(*text) : Object(nullptr);
}

std::optional<std::string> readTextOrNull(const Object &text)
{
    if (text.is_null())
        return std::nullopt;
    return text.get<std::string>();
}

Call readCall(const Object &name)
{
    const std::string text = name.get<std::string>();
    for (const CallKind &kind : callKinds())
        if (text == kind.name)
            return kind.call;
    throw std::invalid_argument("\"call\" names no call: \"" + text + "\"");
}

Verdict readVerdict(const Object &name)
{
    const std::string text = name.get<std::string>();
    for (Verdict verdict : {Verdict::Pass, Verdict::Fail, Verdict::Interrupted})
        if (text == verdictName(verdict))
            return verdict;
    throw std::invalid_argument("\"verdict\" is no verdict: \"" + text + "\"");
}

Object limitObject(const Limit &limit)
{
    Object object = Object::object();
    if (limit.equals)
        object["equals"] = *limit.equals;
    if (limit.min)
        object["min"] = *limit.min;
    if (limit.max)
        object["max"] = *limit.max;
    return object;
}

Limit readLimit(const Object &object)
{
    Limit limit;
    for (auto [key, end] : {std::pair{"equals", &Limit::equals}, std::pair{"min", &Limit::min},
                            std::pair{"max", &Limit::max}})
        if (object.contains(key))
            limit.*end = object.at(key).get<double>();
    return limit;
}

// A step's expectations by the sequence file's own keys, each as its form
// is logged.
Object expectObject(const Expectations &expect)
{
    Object object = Object::object();
    for (std::size_t i = 0; i < ExpectationKeyCount; ++i) {
        const std::optional<Expected> &expected = expect[i];
        if (!expected)
            continue;
        Object &value = object[std::string(ExpectationKeys[i].name)];
        switch (ExpectationKeys[i].form) {
        case KeyForm::CellLimit:
        case KeyForm::ShownLimit: value = limitObject(std::get<Limit>(*expected)); break;
        case KeyForm::StatusBits: {
            const auto &bits = std::get<StatusLimit>(*expected);
            value = {{"mask", bits.mask}, {"equals", bits.equals}};
            break;
        }
        case KeyForm::ShownText: value = std::get<std::string>(*expected); break;
        case KeyForm::CallTimeMax: value = std::get<double>(*expected); break;
        case KeyForm::FailedMax: value = std::get<uint64_t>(*expected); break;
        }
    }
    return object;
}

Expectations readExpect(const Object &object, Call call)
{
    Expectations expect;
    for (const auto &[name, value] : object.items()) {
        const auto key = expectationKeyNamed(name);
        if (!key || !ExpectationKeys[*key].heldFor(call))
            throw std::invalid_argument("\"expect\" of a " + std::string(callName(call))
                                        + " step has no key \"" + name + "\"");
        switch (ExpectationKeys[*key].form) {
        case KeyForm::CellLimit:
        case KeyForm::ShownLimit: expect.set(*key, readLimit(value)); break;
        case KeyForm::StatusBits:
            expect.set(*key, StatusLimit{value.at("mask").get<uint32_t>(),
                                         value.at("equals").get<uint32_t>()});
            break;
        case KeyForm::ShownText: expect.set(*key, value.get<std::string>()); break;
        case KeyForm::CallTimeMax: expect.set(*key, value.get<double>()); break;
        case KeyForm::FailedMax: expect.set(*key, value.get<uint64_t>()); break;
        }
    }
    return expect;
}

Object stepDefinition(const Step &step)
{
    Object object = {{"name", step.name}, {"call", callName(step.call)}};
    if (step.call == Call::Send) {
        object["count"] = step.count;
        object["interval_ms"] = step.interval.count();
    }
    if (step.call == Call::Wait)
        object["wait_ms"] = step.wait.count();
    else
        object["expect"] = expectObject(step.expect);
    object["stop_on_failure"] = step.stopOnFailure;
    return object;
}

Step readStepDefinition(const Object &object)
{
    Step step;
    step.name = object.at("name").get<std::string>();
    step.call = readCall(object.at("call"));
    if (step.call == Call::Send) {
        step.count = object.at("count").get<uint64_t>();
        step.interval = milliseconds(object.at("interval_ms").get<int64_t>());
    }
    if (step.call == Call::Wait)
        step.wait = milliseconds(object.at("wait_ms").get<int64_t>());
    else
        step.expect = readExpect(object.at("expect"), step.call);
    step.stopOnFailure = object.at("stop_on_failure").get<bool>();
    return step;
}

} // namespace

Object runObject(const Sequence &sequence, const RunContext &context)
{
    Object steps = Object::array();
    for (const Step &step : sequence.steps)
        steps.push_back(stepDefinition(step));
    return {{"type", "run"},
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
            {"library", context.libraryPath},
            {"steps", steps}};
}

ReadRun readRun(const Object &run)
{
    ReadRun read;
    read.sequence.name = run.at("name").get<std::string>();
    read.sequence.parameters = readParameters(run.at("parameters"));
    for (const Object &step : run.at("steps"))
        read.sequence.steps.push_back(readStepDefinition(step));
    RunContext &context = read.context;
    context.runnerVersion = run.at("runner_version").get<std::string>();
    context.commandLine = run.at("command_line").get<std::vector<std::string>>();
    const LocalTime started = readTime(run.at("time"));
    context.startedAt = momentOf(started);
    context.shownUtcOffset = started.offsetFromUtc;
    context.sequenceFile = run.at("sequence_file").get<std::string>();
    context.sequenceSha256 = run.at("sequence_sha256").get<std::string>();
    context.unit = readTextOrNull(run.at("unit"));
    context.operatorName = readTextOrNull(run.at("operator"));
    context.station = run.at("station").get<std::string>();
    context.libraryPath = run.at("library").get<std::string>();
    return read;
}

Object exchangeObject(const Step &step, const Exchange &exchange)
{
    Object object = {{"type", "exchange"},
                     {"step", exchange.step},
                     {"step_name", step.name},
                     {"exchange", exchange.index},
                     {"call", callName(exchange.call)},
                     {"time", timeText(exchange.startedAt)},
                     {"handle", exchange.handle}};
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
    case Call::Init:
    case Call::Wait:
    case Call::Done: break; // they pass nothing but the handle
    }
    object["code"] = exchange.code;
    object["code_text"] = exchange.errorText;
    if (exchange.call == Call::Send) {
        object["reply"] = exchange.reply;
        object["status"] = exchange.statusRegister;
        object["rx_status"] = exchange.rxStatus;
        object["rx_status_text"] = exchange.rxStatusText;
        object["shown"] = {{"decimals", exchange.shown.decimals},
                           {"dword", exchange.shown.dword},
                           {"real", exchange.shown.real},
                           {"string", exchange.shown.characters}};
        object["missed_beats"] = exchange.missedBeats;
    }
    object["call_ms"] = callMilliseconds(exchange.callTime);
    object["verdict"] = verdictName(exchange.passed() ? Verdict::Pass : Verdict::Fail);
    object["reasons"] = exchange.failures;
    return object;
}

Exchange readExchange(const Object &object)
{
    Exchange exchange;
    exchange.step = object.at("step").get<std::size_t>();
    exchange.index = object.at("exchange").get<uint64_t>();
    exchange.call = readCall(object.at("call"));
    if (const auto library = callKind(exchange.call).library)
        exchange.entry = *library;
    exchange.startedAt = momentOf(readTime(object.at("time")));
    exchange.handle = object.at("handle").get<uint32_t>();
    switch (exchange.call) {
    case Call::Version:
        exchange.version = object.at("version").get<uint32_t>();
        exchange.shownVersion = object.at("shown_version").get<std::string>();
        break;
    case Call::SetConfig:
    case Call::GetConfig:
        exchange.parameters = {object.at("baud").get<uint32_t>(),
                               object.at("timeout").get<uint32_t>(),
                               object.at("repetitions").get<uint32_t>()};
        break;
    case Call::Send: exchange.sent = object.at("sent").get<std::array<uint32_t, 8>>(); break;
    case Call::Init:
    case Call::Wait:
    case Call::Done: break;
    }
    exchange.code = object.at("code").get<uint32_t>();
    exchange.errorText = object.at("code_text").get<std::string>();
    if (exchange.call == Call::Send) {
        exchange.reply = object.at("reply").get<ReplyData>();
        exchange.statusRegister = object.at("status").get<uint32_t>();
        exchange.rxStatus = object.at("rx_status").get<uint32_t>();
        exchange.rxStatusText = object.at("rx_status_text").get<std::string>();
        const Object &shown = object.at("shown");
        exchange.shown.decimals = shown.at("decimals").get<std::string>();
        exchange.shown.dword = shown.at("dword").get<std::string>();
        exchange.shown.real = shown.at("real").get<std::string>();
        exchange.shown.characters = shown.at("string").get<std::string>();
        exchange.missedBeats = object.at("missed_beats").get<uint64_t>();
    }
    exchange.callTime = readMilliseconds(object, "call_ms");
    exchange.failures = object.at("reasons").get<std::vector<std::string>>();
    return exchange;
}

Object stepObject(const StepResult &result)
{
    return {{"type", "step"},
            {"step", result.index},
            {"name", result.step->name},
            {"call", callName(result.step->call)},
            {"verdict", verdictName(result.verdict)},
            {"exchanges", result.exchanges},
            {"failed", result.failed},
            {"max_failed", result.step->expect.maxFailed()},
            {"reasons", result.reasons},
            {"more_reasons", result.moreReasons},
            {"call_ms", callTimes(result.callTimes, false)},
            {"missed_beats", result.missedBeats},
            {"duration_s", secondsNumber(result.duration)}};
}

StepResult readStep(const Object &object, const Sequence &sequence)
{
    StepResult result;
    result.index = object.at("step").get<std::size_t>();
    if (result.index < 1 || result.index > sequence.steps.size())
        throw std::invalid_argument("\"step\" " + std::to_string(result.index)
                                    + " is not a step of the run");
    result.step = &sequence.steps[result.index - 1];
    result.verdict = readVerdict(object.at("verdict"));
    result.exchanges = object.at("exchanges").get<uint64_t>();
    result.failed = object.at("failed").get<uint64_t>();
    result.reasons = object.at("reasons").get<std::vector<std::string>>();
    result.moreReasons = object.at("more_reasons").get<uint64_t>();
    result.missedBeats = object.at("missed_beats").get<uint64_t>();
    result.duration = readSeconds(object, "duration_s");
    return result;
}

Object summaryObject(const Sequence &sequence, const RunSummary &summary)
{
    Object byCode = Object::array();
    for (const auto &[code, failures] : summary.failuresByCode)
        byCode.push_back({{"code", code}, {"text", failures.text}, {"count", failures.count}});
    Object closing = nullptr;
    if (summary.closingDone)
        closing = {{"time", timeText(summary.closingDone->startedAt)},
                   {"handle", summary.closingDone->handle},
                   {"code", summary.closingDone->code},
                   {"call_ms", callMilliseconds(summary.closingDone->callTime)}};
    return {{"type", "summary"},
            {"name", sequence.name},
            {"parameters", parametersObject(sequence.parameters)},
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
            {"duration_s", secondsNumber(summary.duration)}};
}

RunSummary readSummary(const Object &object)
{
    RunSummary summary;
    summary.name = object.at("name").get<std::string>();
    summary.verdict = readVerdict(object.at("verdict"));
    summary.steps = object.at("steps").get<std::size_t>();
    summary.passed = object.at("passed").get<std::size_t>();
    summary.failed = object.at("failed").get<std::size_t>();
    summary.notRun = object.at("not_run").get<std::size_t>();
    summary.exchanges = object.at("exchanges").get<uint64_t>();
    summary.failedExchanges = object.at("failed_exchanges").get<uint64_t>();
    for (const Object &byCode : object.at("failures_by_code"))
        summary.failuresByCode[byCode.at("code").get<uint32_t>()]
            = {byCode.at("text").get<std::string>(), byCode.at("count").get<uint64_t>()};
    summary.failedOnLimits = object.at("failed_limits").get<uint64_t>();
    summary.missedBeats = object.at("missed_beats").get<uint64_t>();
    summary.duration = readSeconds(object, "duration_s");
    if (const Object &closing = object.at("closing_done"); !closing.is_null()) {
        LibraryExchange done;
        done.entry = LibraryCall::Done;
        done.startedAt = momentOf(readTime(closing.at("time")));
        done.handle = closing.at("handle").get<uint32_t>();
        done.code = closing.at("code").get<uint32_t>();
        done.callTime = readMilliseconds(closing, "call_ms");
        summary.closingDone = done;
    }
    return summary;
}

std::string lineOf(const Object &object)
{
    return object.dump(-1, ' ', false, Object::error_handler_t::replace) + "\n";
}

} // namespace JsonLines
