/*
 * Writes a step's line and the run's summary line, and reads both back. One table per line pairs
 * each JSON key with its writer and, where the value is restored, its reader; stepLine and
 * summaryLine go through the table to write, readStep and readSummary go through the same table to
 * read. Once the fields are in, the two readers check what no single field can show, such as
 * whether a step's number exists or whether the spans of steps not run add up. readStep needs the
 * run's sequence, because a step's line identifies its step by number and the rest of the step
 * comes from there.
 */
#include "JsonLinesFormat.h"

#include "JsonLineFields.h"
#include "ReportTexts.h"

// A step's line, as each step ends, and the summary's, last.
namespace JsonLines {

namespace {

// FULL is the summary's form, with the mean and the median named "p50"; a step's line has no mean
// and calls the same median "median". Neither form is read back by the tables below, whose rows
// for it have no reader.
void writeCallTimes(JsonLineWriter &writer, const CallTimes &times, bool full)
{
    writer.startObject();
    writer.plainKey("min");
    writer.number(callMilliseconds(times.min()));
    if (full) {
        writer.plainKey("mean");
        writer.number(callMilliseconds(times.mean()));
    }
    writer.plainKey(full ? "p50" : "median");
    writer.number(callMilliseconds(times.median()));
    writer.plainKey("p99");
    writer.number(callMilliseconds(times.percentile(99)));
    writer.plainKey("max");
    writer.number(callMilliseconds(times.max()));
    writer.endObject();
}

// One object in the full form for each call in the map, under the call's name and in the map's
// order. A call that is not in the map has no key, and an empty map gives an empty object.
void writeCallTimesByCall(JsonLineWriter &writer, const std::map<Call, CallTimes> &byCall)
{
    writer.startObject();
    for (const auto &[call, times] : byCall) {
        writer.plainKey(callName(call));
        writeCallTimes(writer, times, true);
    }
    writer.endObject();
}

// An absent number is written as null, so its key stays on the line and readNumberOrNull can give
// the absence back.
void writeNumberOrNull(JsonLineWriter &writer, const std::optional<double> &number)
{
    if (number)
        writer.number(*number);
    else
        writer.null();
}

// A null is taken by the test itself; number() runs just when the value was something else, so one
// value is consumed either way.
std::optional<double> readNumberOrNull(JsonCursor &cursor)
{
    return cursor.null() ? std::nullopt : std::optional(cursor.number());
}

// Each measurement's statistics beside its limits; a measurement that no
// exchange measured has no extremes or mean.
void writeMeasurements(JsonLineWriter &writer, const StepResult &result)
{
    writer.startArray();
    for (const MeasurementResult &m : result.measurements) {
        // The extremes and the mean are plain numbers in the result and cannot say themselves that
        // they are missing, so the count decides. With a count of 0 all three are written as null,
        // and reading turns each into 0 again, with "n" still 0 beside them.
        const bool measured = m.count > 0;
        writer.startObject();
        writer.plainKey("name");
        writer.text(m.name);
        writer.plainKey("key");
        // The result holds the key as an index into ExpectationKeys. The line gives the name
        // instead, so what a log means does not depend on the order of that table's rows.
        writer.text(ExpectationKeys[m.key].name);
        writer.plainKey("unit");
        // An empty unit goes out as null, and readMeasurements turns the null into an empty unit
        // again.
        writeTextOrNull(writer, m.unit.empty() ? std::nullopt : std::optional(m.unit));
        writer.plainKey("decimals");
        writer.integer(int64_t(m.decimals));
        writer.plainKey("n");
        writer.integer(m.count);
        for (auto [key, value] : {std::pair{"min", m.min}, std::pair{"mean", m.mean},
                                  std::pair{"max", m.max}}) {
            writer.plainKey(key);
            writeNumberOrNull(writer, measured ? std::optional(value) : std::nullopt);
        }
        writer.plainKey("sd");
        writeNumberOrNull(writer, m.sd);
        writer.plainKey("low");
        writeNumberOrNull(writer, m.low);
        writer.plainKey("high");
        writeNumberOrNull(writer, m.high);
        writer.plainKey("missed");
        writer.integer(m.missed);
        writer.plainKey("cpk");
        writeNumberOrNull(writer, m.cpk);
        writer.endObject();
    }
    writer.endArray();
}

// Reads the array that writeMeasurements gives, replacing what RESULT held. Fields may come in
// another order and unknown ones are skipped. A field that is missing leaves the value a new
// MeasurementResult has, apart from the key, without which the entry is refused.
void readMeasurements(JsonCursor &cursor, StepResult &result)
{
    result.measurements.clear();
    cursor.array([&] {
        MeasurementResult m;
        std::optional<std::size_t> key;
        cursor.object([&](std::string_view field) {
            if (field == "name")
                m.name = cursor.text();
            else if (field == "key") {
                // The name is turned back into its index in ExpectationKeys. A name that is in no
                // row is refused, and so is one whose row is marked as not measured, since no
                // measurement can belong to it.
                key = expectationKeyNamed(cursor.text());
                if (!key || ExpectationKeys[*key].measured == Measured::No)
                    cursor.refuse("a key that is measured");
            } else if (field == "unit")
                m.unit = readTextOrNull(cursor).value_or("");
            else if (field == "decimals")
                m.decimals = cursor.integer<int>();
            else if (field == "n")
                m.count = cursor.integer<uint64_t>();
            else if (field == "min")
                m.min = readNumberOrNull(cursor).value_or(0);
            else if (field == "mean")
                m.mean = readNumberOrNull(cursor).value_or(0);
            else if (field == "max")
                m.max = readNumberOrNull(cursor).value_or(0);
            else if (field == "sd")
                m.sd = readNumberOrNull(cursor);
            else if (field == "low")
                m.low = readNumberOrNull(cursor);
            else if (field == "high")
                m.high = readNumberOrNull(cursor);
            else if (field == "missed")
                m.missed = cursor.integer<uint64_t>();
            else if (field == "cpk")
                m.cpk = readNumberOrNull(cursor);
            else
                cursor.skip();
        });
        // The index is kept in an optional until here because 0 is a valid index: with a plain
        // number, an entry without its key would pass for one of the table's first row.
        if (!key)
            throw std::invalid_argument("\"measurements\" needs each one's key");
        m.key = *key;
        result.measurements.push_back(std::move(m));
    });
}

// The rows of a step's line: key, writer, reader, the calls the field is for, and a condition. A
// row that ends in a condition may be missing when a line is read; the other rows that have a
// reader may not. Where the reader is nullptr, the value is not restored from the line: the name,
// part, call and "max_failed" belong to the step, which readStep finds by its number, while the
// call times of a step that was read back stay as a new StepResult has them.
constexpr Field<StepResult, StepResult> StepResultFields[] = {
    {"type", [](JsonLineWriter &w, const StepResult &) { w.text("step"); }, nullptr},
    {"step", [](JsonLineWriter &w, const StepResult &r) { w.integer(uint64_t(r.index)); },
     [](JsonCursor &c, StepResult &r) { r.index = c.integer<std::size_t>(); }},
    {"name", [](JsonLineWriter &w, const StepResult &r) { w.text(r.step->name); }, nullptr},
    {"part", [](JsonLineWriter &w, const StepResult &r) { w.text(partKind(r.step->part).name); },
     nullptr},
    // A log of an earlier release has neither: each step was tried once.
    {"attempt", [](JsonLineWriter &w, const StepResult &r) { w.integer(r.attempt); },
     [](JsonCursor &c, StepResult &r) { r.attempt = c.integer<uint64_t>(); }, EveryLibraryCall,
     [](const StepResult &) { return true; }},
    {"last_attempt", [](JsonLineWriter &w, const StepResult &r) { w.boolean(r.lastAttempt); },
     [](JsonCursor &c, StepResult &r) { r.lastAttempt = c.boolean(); }, EveryLibraryCall,
     [](const StepResult &) { return true; }},
    {"call", [](JsonLineWriter &w, const StepResult &r) { w.text(callName(r.step->call)); },
     nullptr},
    {"verdict", [](JsonLineWriter &w, const StepResult &r) { w.text(verdictName(r.verdict)); },
     [](JsonCursor &c, StepResult &r) { r.verdict = readVerdict(c); }},
    {"exchanges", [](JsonLineWriter &w, const StepResult &r) { w.integer(r.exchanges); },
     [](JsonCursor &c, StepResult &r) { r.exchanges = c.integer<uint64_t>(); }},
    {"failed", [](JsonLineWriter &w, const StepResult &r) { w.integer(r.failed); },
     [](JsonCursor &c, StepResult &r) { r.failed = c.integer<uint64_t>(); }},
    // A log of an earlier release has none: its sends made every exchange
    // that was not cut short by an interruption or the library's failure.
    {"not_made", [](JsonLineWriter &w, const StepResult &r) { w.integer(r.notMade); },
     [](JsonCursor &c, StepResult &r) { r.notMade = c.integer<uint64_t>(); }, EveryLibraryCall,
     [](const StepResult &) { return true; }},
    {"max_failed",
     [](JsonLineWriter &w, const StepResult &r) { w.integer(r.step->expect.maxFailed()); },
     nullptr},
    {"reasons", [](JsonLineWriter &w, const StepResult &r) { writeTexts(w, r.reasons); },
     [](JsonCursor &c, StepResult &r) { readTexts(c, r.reasons); }},
    {"more_reasons", [](JsonLineWriter &w, const StepResult &r) { w.integer(r.moreReasons); },
     [](JsonCursor &c, StepResult &r) { r.moreReasons = c.integer<uint64_t>(); }},
    {"call_ms",
     [](JsonLineWriter &w, const StepResult &r) { writeCallTimes(w, r.callTimes, false); },
     nullptr},
    {"missed_beats", [](JsonLineWriter &w, const StepResult &r) { w.integer(r.missedBeats); },
     [](JsonCursor &c, StepResult &r) { r.missedBeats = c.integer<uint64_t>(); }},
    // A log of an earlier release has none: its steps are read without.
    {"measurements", writeMeasurements, readMeasurements, EveryLibraryCall,
     [](const StepResult &) { return true; }},
    {"duration_s", [](JsonLineWriter &w, const StepResult &r) { w.number(secondsNumber(r.duration)); },
     [](JsonCursor &c, StepResult &r) { r.duration = readSeconds(c); }},
};

// What the summary's writers draw on, as one argument: the name and the parameters come from the
// sequence, the rest from the summary. It holds references, so both must live for as long as it is
// used.
struct SummarySource
{
    const Sequence &sequence;
    const RunSummary &summary;
};

// Writes an entry of code, text and count for each kept code. The failures under other codes
// follow as one last entry, which has "other_codes" and "at_least" in place of code and text. The
// order matters, because readFailuresByCode refuses an entry that comes after that one.
void writeFailuresByCode(JsonLineWriter &writer, const RunSummary &summary)
{
    writer.startArray();
    for (const auto &[code, failures] : summary.failuresByCode.kept()) {
        writer.startObject();
        writer.plainKey("code");
        writer.integer(code);
        writer.plainKey("text");
        writer.text(failures.text);
        writer.plainKey("count");
        writer.integer(failures.count);
        writer.endObject();
    }
    // The codes beyond the kept ones, as one entry without a code of its own.
    const FailuresByCode::Others &others = summary.failuresByCode.others();
    // With no failures beyond the kept codes the entry is left out, and the reader then never
    // calls setOthers.
    if (others.count > 0) {
        writer.startObject();
        writer.plainKey("other_codes");
        writer.integer(others.codes);
        writer.plainKey("at_least");
        writer.boolean(others.atLeast);
        writer.plainKey("count");
        writer.integer(others.count);
        writer.endObject();
    }
    writer.endArray();
}

// Adds the entries to SUMMARY. An entry does not say which of the two kinds it is: its fields are
// gathered first, in whatever order they come, and the set of those found decides.
void readFailuresByCode(JsonCursor &cursor, RunSummary &summary)
{
    bool othersRead = false;
    cursor.array([&] {
        // The flag is set by the entry for the other codes, so a further entry of either kind
        // throws here before its fields are read.
        if (othersRead)
            throw std::invalid_argument("\"failures_by_code\" ends with its other codes");
        // Optionals, since 0 is a number that a line may well give: only their being unset shows
        // that a field was missing.
        std::optional<uint32_t> code;
        std::optional<uint64_t> otherCodes;
        std::optional<bool> atLeast;
        std::optional<std::string> text;
        std::optional<uint64_t> count;
        cursor.object([&](std::string_view key) {
            if (key == "code")
                code = cursor.integer<uint32_t>();
            else if (key == "text")
                text = std::string(cursor.text());
            else if (key == "count")
                count = cursor.integer<uint64_t>();
            else if (key == "other_codes")
                otherCodes = cursor.integer<uint64_t>();
            else if (key == "at_least")
                atLeast = cursor.boolean();
            else
                cursor.skip();
        });
        // Each kind needs its own three fields and none of the other's. An entry with code, text,
        // count and "at_least", for example, matches neither test and is refused rather than taken
        // as a kept code.
        if (otherCodes && atLeast && count && !code && !text) {
            summary.failuresByCode.setOthers({*otherCodes, *atLeast, *count});
            othersRead = true;
        } else if (code && text && count && !otherCodes && !atLeast) {
            summary.failuresByCode.keep(*code, {std::move(*text), *count});
        } else {
            throw std::invalid_argument("\"failures_by_code\" needs each code, text and count, "
                                        "or the other codes, at_least and count");
        }
    });
}

// Writes each span of consecutive steps not run as its first step's number, its length and the
// reason: steps 4 to 6 go out as first 4 and count 3.
void writeNotRunSteps(JsonLineWriter &writer, const RunSummary &summary)
{
    writer.startArray();
    for (const NotRunSteps &steps : summary.notRunSteps) {
        writer.startObject();
        writer.plainKey("first");
        writer.integer(uint64_t(steps.first));
        writer.plainKey("count");
        writer.integer(uint64_t(steps.count));
        writer.plainKey("reason");
        writer.text(steps.reason);
        writer.endObject();
    }
    writer.endArray();
}

// Replaces the spans in SUMMARY with those of the array. Each span is checked on its own here;
// whether the spans are in order and fit the run is left to readSummary, which has the number of
// steps and the number not run by then.
void readNotRunSteps(JsonCursor &cursor, RunSummary &summary)
{
    summary.notRunSteps.clear();
    cursor.array([&] {
        NotRunSteps steps;
        // Counts the known fields that were read; an unknown key returns from the callback right
        // after its value is skipped and so does not reach the increment.
        int read = 0;
        cursor.object([&](std::string_view key) {
            if (key == "first")
                steps.first = cursor.integer<std::size_t>();
            else if (key == "count")
                steps.count = cursor.integer<std::size_t>();
            else if (key == "reason")
                steps.reason = cursor.text();
            else
                return cursor.skip();
            ++read;
        });
        // Steps are numbered from 1, and a span of no steps says nothing. Refusing a 0 in either
        // place also lets readSummary take 1 from the first step's number without wrapping round.
        if (read != 3 || steps.first == 0 || steps.count == 0)
            throw std::invalid_argument("\"not_run_steps\" needs each one's first step from 1, "
                                        "count from 1 and reason");
        summary.notRunSteps.push_back(std::move(steps));
    });
}

// Null means that the run has no closing Done to report. With one, all four fields are written,
// and a call that did not finish has null for its code.
void writeClosingDone(JsonLineWriter &writer, const std::optional<LibraryExchange> &done)
{
    if (!done)
        return writer.null();
    writer.startObject();
    writer.plainKey("time");
    writer.moment(done->startedAt);
    writer.plainKey("handle");
    writer.integer(done->handle);
    writer.plainKey("code");
    // The reader takes the null as the sign of an unfinished call, so a code must not be written
    // for one.
    if (done->finished())
        writer.integer(done->code);
    else
        writer.null();
    writer.plainKey("call_ms");
    writer.number(callMilliseconds(done->callTime));
    writer.endObject();
}

// A closing Done without a code is unfinished by the run's library failure,
// which the summary gives: until it is read, its failure is empty.
std::optional<LibraryExchange> readClosingDone(JsonCursor &cursor)
{
    if (cursor.null())
        return std::nullopt;
    LibraryExchange done;
    // The line does not say these two: the entry follows from the field's name, and no text is
    // given for the code.
    done.entry = LibraryCall::Done;
    done.codeTextAsked = false;
    int read = 0;
    // The null test for "code" has to stand before the branch that reads an integer, which is
    // reached for a real code. Both branches count as having read the field.
    cursor.object([&](std::string_view key) {
        if (key == "time")
            done.startedAt = readTime(cursor);
        else if (key == "handle")
            done.handle = cursor.integer<uint32_t>();
        else if (key == "code" && cursor.null())
            done.libraryFailure.emplace();
        else if (key == "code")
            done.code = cursor.integer<uint32_t>();
        else if (key == "call_ms")
            done.callTime = readMilliseconds(cursor);
        else
            return cursor.skip();
        ++read;
    });
    // All four fields are needed, the code even where it is null, so a line that left the code out
    // is not mistaken for one whose call was unfinished.
    if (read != 4)
        throw std::invalid_argument("\"closing_done\" needs its time, handle, code and call_ms");
    return done;
}

// The rows of the summary's line, written from a SummarySource and read into a RunSummary. The
// parameters and both sets of call times have no reader, so a summary that was read back does not
// have them from this line. The condition of "library_failure" keeps its writer from dereferencing
// an absent text, and also lets the field be missing when a line is read; the conditions that
// return true serve the second purpose alone, since their fields are written for each run.
constexpr Field<SummarySource, RunSummary> SummaryFields[] = {
    {"type", [](JsonLineWriter &w, const SummarySource &) { w.text("summary"); }, nullptr},
    {"name", [](JsonLineWriter &w, const SummarySource &s) { w.text(s.sequence.name); },
     [](JsonCursor &c, RunSummary &r) { r.name = c.text(); }},
    {"parameters",
     [](JsonLineWriter &w, const SummarySource &s) { writeParameters(w, s.sequence.parameters); },
     nullptr},
    {"verdict",
     [](JsonLineWriter &w, const SummarySource &s) { w.text(verdictName(s.summary.verdict)); },
     [](JsonCursor &c, RunSummary &r) { r.verdict = readVerdict(c); }},
    // Only on the line of a run whose library failed.
    {"library_failure",
     [](JsonLineWriter &w, const SummarySource &s) { w.text(*s.summary.libraryFailure); },
     [](JsonCursor &c, RunSummary &r) { r.libraryFailure = std::string(c.text()); },
     EveryLibraryCall, [](const SummarySource &s) { return s.summary.libraryFailure.has_value(); }},
    {"steps",
     [](JsonLineWriter &w, const SummarySource &s) { w.integer(uint64_t(s.summary.steps)); },
     [](JsonCursor &c, RunSummary &r) { r.steps = c.integer<std::size_t>(); }},
    {"passed",
     [](JsonLineWriter &w, const SummarySource &s) { w.integer(uint64_t(s.summary.passed)); },
     [](JsonCursor &c, RunSummary &r) { r.passed = c.integer<std::size_t>(); }},
    {"failed",
     [](JsonLineWriter &w, const SummarySource &s) { w.integer(uint64_t(s.summary.failed)); },
     [](JsonCursor &c, RunSummary &r) { r.failed = c.integer<std::size_t>(); }},
    {"not_run",
     [](JsonLineWriter &w, const SummarySource &s) { w.integer(uint64_t(s.summary.notRun)); },
     [](JsonCursor &c, RunSummary &r) { r.notRun = c.integer<std::size_t>(); }},
    // A log of an earlier release has none: no step was tried again.
    {"passed_on_retry",
     [](JsonLineWriter &w, const SummarySource &s) { w.integer(uint64_t(s.summary.passedOnRetry)); },
     [](JsonCursor &c, RunSummary &r) { r.passedOnRetry = c.integer<std::size_t>(); },
     EveryLibraryCall, [](const SummarySource &) { return true; }},
    // A log of an earlier release has none: its steps not run were its last.
    {"not_run_steps",
     [](JsonLineWriter &w, const SummarySource &s) { writeNotRunSteps(w, s.summary); },
     [](JsonCursor &c, RunSummary &r) { readNotRunSteps(c, r); }, EveryLibraryCall,
     [](const SummarySource &) { return true; }},
    {"exchanges", [](JsonLineWriter &w, const SummarySource &s) { w.integer(s.summary.exchanges); },
     [](JsonCursor &c, RunSummary &r) { r.exchanges = c.integer<uint64_t>(); }},
    {"failed_exchanges",
     [](JsonLineWriter &w, const SummarySource &s) { w.integer(s.summary.failedExchanges); },
     [](JsonCursor &c, RunSummary &r) { r.failedExchanges = c.integer<uint64_t>(); }},
    {"failures_by_code",
     [](JsonLineWriter &w, const SummarySource &s) { writeFailuresByCode(w, s.summary); },
     [](JsonCursor &c, RunSummary &r) { readFailuresByCode(c, r); }},
    {"failed_limits",
     [](JsonLineWriter &w, const SummarySource &s) { w.integer(s.summary.failedOnLimits); },
     [](JsonCursor &c, RunSummary &r) { r.failedOnLimits = c.integer<uint64_t>(); }},
    {"call_ms",
     [](JsonLineWriter &w, const SummarySource &s) {
         // True asks for the form with the mean and "p50", where a step's line passes false.
         writeCallTimes(w, s.summary.callTimes, true);
     },
     nullptr},
    {"call_ms_by_call",
     [](JsonLineWriter &w, const SummarySource &s) {
         writeCallTimesByCall(w, s.summary.callTimesByCall);
     },
     nullptr},
    {"missed_beats",
     [](JsonLineWriter &w, const SummarySource &s) { w.integer(s.summary.missedBeats); },
     [](JsonCursor &c, RunSummary &r) { r.missedBeats = c.integer<uint64_t>(); }},
    {"closing_done",
     [](JsonLineWriter &w, const SummarySource &s) { writeClosingDone(w, s.summary.closingDone); },
     [](JsonCursor &c, RunSummary &r) { r.closingDone = readClosingDone(c); }},
    {"duration_s",
     [](JsonLineWriter &w, const SummarySource &s) { w.number(secondsNumber(s.summary.duration)); },
     [](JsonCursor &c, RunSummary &r) { r.duration = readSeconds(c); }},
};
} // namespace

// RESULT must have its step set: the writers of the name, the part, the call and "max_failed"
// reach through that pointer without testing it.
std::string_view stepLine(JsonLineWriter &writer, const StepResult &result)
{
    writer.begin();
    writeFields(writer, StepResultFields, result);
    return writer.end();
}

// The result points into SEQUENCE's steps, so the sequence must outlive it, and its steps must not
// be added to or moved while the result is in use.
StepResult readStep(const JsonLine &line, const Sequence &sequence)
{
    StepResult result;
    JsonCursor cursor = line.cursor();
    // readFields reports which rows it met, and requireFields throws for one that is missing
    // without being allowed to. The checks below can therefore rely on the index having come from
    // the line.
    requireFields(StepResultFields, readFields(cursor, StepResultFields, result));
    // Numbers on the line start from 1: a run of 5 steps has 1 to 5. The test must come before the
    // lookup, as 0 minus 1 would wrap round to a huge index.
    if (result.index < 1 || result.index > sequence.steps.size())
        throw std::invalid_argument("\"step\" " + std::to_string(result.index)
                                    + " is not a step of the run");
    // The step numbered 3 is steps[2].
    result.step = &sequence.steps[result.index - 1];
    // The first try counts as an attempt, so a step with a retry of 2 may have attempts 1, 2 and
    // 3. This needs the step itself and so comes after the lookup. A line without the field is
    // held to the same range with the value a new StepResult has.
    if (result.attempt < 1 || result.attempt > result.step->retry + 1)
        throw std::invalid_argument("\"attempt\" " + std::to_string(result.attempt)
                                    + " is none of the step's: it is tried at most "
                                    + std::to_string(result.step->retry + 1) + " times");
    return result;
}

// The SummarySource lasts for the one call of writeFields, which is long enough because the text
// is in the writer's buffer by the time it returns.
std::string_view summaryLine(JsonLineWriter &writer, const Sequence &sequence,
                             const RunSummary &summary)
{
    writer.begin();
    writeFields(writer, SummaryFields, SummarySource{sequence, summary});
    return writer.end();
}

// After the fields are read, the parts of the summary are checked against each other. This has to
// wait until the whole line is in, since the verdict, the failure, the closing Done and the spans
// of steps not run each depend on another field.
RunSummary readSummary(const JsonLine &line)
{
    RunSummary summary;
    JsonCursor cursor = line.cursor();
    requireFields(SummaryFields, readFields(cursor, SummaryFields, summary));
    if (summary.verdict == Verdict::Error && !summary.libraryFailure)
        throw std::invalid_argument("\"verdict\" error needs the \"library_failure\"");
    // Together with the test above: a verdict of error has a library failure, a verdict of
    // interrupted may have one, and the other verdicts have none.
    if (summary.libraryFailure && summary.verdict != Verdict::Error
        && summary.verdict != Verdict::Interrupted)
        throw std::invalid_argument("\"library_failure\" is for a run whose verdict is error "
                                    "or interrupted");
    // The failure of a closing Done without a code was left empty by readClosingDone. The run's
    // own failure text completes it here, and without that text the line is refused.
    if (summary.closingDone && !summary.closingDone->finished()) {
        if (!summary.libraryFailure)
            throw std::invalid_argument("\"closing_done\" has no code, and "
                                        "\"library_failure\" is missing");
        leaveUnfinished(*summary.closingDone, *summary.libraryFailure);
    }
    // Each of the steps not run once, in order, within the run's steps.
    std::size_t counted = 0;
    // The lowest number at which the next span may start. Gaps are allowed, overlaps are not: in a
    // run of 10 steps, first 3 with count 2 sets it to 5, and then first 7 with count 4 is
    // accepted and sets it to 11, with 6 steps counted.
    std::size_t next = 1;
    for (const NotRunSteps &steps : summary.notRunSteps) {
        // The tests are ordered so that no subtraction wraps: the count is known to be within the
        // run's steps before it is taken from them. Written this way, and not as first plus count,
        // a huge number cannot overflow past the limit. In a run of 10 steps, first 8 with count 4
        // is refused, because 7 is more than 6.
        if (steps.first < next || steps.count > summary.steps
            || steps.first - 1 > summary.steps - steps.count)
            throw std::invalid_argument("\"not_run_steps\" names steps out of order or beyond "
                                        "the run's");
        next = steps.first + steps.count;
        counted += steps.count;
    }
    // Without spans, the steps not run are taken as the run's last ones: 10 steps with 3 not run
    // give first 8 and count 3. The reason is derived too, with a library failure going before an
    // interruption and a stop by an earlier step as what remains. A "not_run" larger than the
    // number of steps would wrap the subtraction, so it falls to the branch below, where a count
    // of 0 differs from it and the line is refused. With spans present, their lengths must add up
    // to "not_run" exactly.
    if (summary.notRunSteps.empty() && summary.notRun > 0 && summary.notRun <= summary.steps)
        summary.notRunSteps.push_back({summary.steps - summary.notRun + 1, summary.notRun,
                                       summary.libraryFailure ? "the device library failed"
                                       : summary.verdict == Verdict::Interrupted
                                           ? "interrupted"
                                           : "an earlier step stopped the run"});
    else if (counted != summary.notRun)
        throw std::invalid_argument("\"not_run_steps\" count " + std::to_string(counted)
                                    + " steps, and \"not_run\" " + std::to_string(summary.notRun));
    return summary;
}
} // namespace JsonLines
