/*
 * Writes the run's line, which holds the context and the list of steps, and reads it back into a
 * ReadRun. RunFields covers the line and StepFields each step in it, and a step's expectations are
 * handled by writeExpect and readExpect according to the form that ExpectationKeys gives for a
 * key. Which fields and expectations a step may have depends on its call, so reading collects them
 * first and checks them once the step's object is complete. The order of the steps is kept, since
 * the later step lines refer to them by position.
 */
#include "JsonLinesFormat.h"

#include "JsonLineFields.h"

#include <variant>

// The run's line: which run this is, and the steps it was told to make,
// each step's expectations by the keys' rows.
namespace JsonLines {

namespace {

using std::chrono::milliseconds;

// What the file says of a measurement beyond its limits, as the file writes
// it, in the limits' object: what is not said is not written.
void writeMeasurement(JsonLineWriter &writer, const Measurement &measurement)
{
    if (!measurement.name.empty()) {
        writer.plainKey("name");
        writer.text(measurement.name);
    }
    if (!measurement.unit.empty()) {
        writer.plainKey("unit");
        writer.text(measurement.unit);
    }
    // A plain yes or no, unlike the optional numbers below: just a true is written, and a missing
    // key leaves the value that the Measurement already has.
    if (measurement.isSigned) {
        writer.plainKey("signed");
        writer.boolean(true);
    }
    // Both are optionals reached by member pointer, and the test is whether a value was given, not
    // whether it is zero: an offset of 0 that was stated is still written.
    for (auto [key, number] : {std::pair{"scale", &Measurement::scale},
                               std::pair{"offset", &Measurement::offset}})
        if (measurement.*number) {
            writer.plainKey(key);
            writer.number(*(measurement.*number));
        }
    if (measurement.decimals) {
        writer.plainKey("decimals");
        writer.integer(int64_t(*measurement.decimals));
    }
}

// Whether KEY, read at CURSOR, is one of a measurement's.
bool readMeasurementKey(JsonCursor &cursor, std::string_view key, Measurement &measurement)
{
    // On true the value has been consumed. On false the cursor still stands before it, and the
    // caller has to read or skip it before going on.
    if (key == "name")
        measurement.name = cursor.text();
    else if (key == "unit")
        measurement.unit = cursor.text();
    else if (key == "signed")
        measurement.isSigned = cursor.boolean();
    else if (key == "scale")
        measurement.scale = cursor.number();
    else if (key == "offset")
        measurement.offset = cursor.number();
    else if (key == "decimals")
        measurement.decimals = cursor.integer<int>();
    else
        return false;
    return true;
}

// A cell's limits are whole numbers, as the file writes them, and are
// written so; a rendering's are numbers, and so are a scaled cell's.
void writeLimit(JsonLineWriter &writer, const Limit &limit, bool whole,
                const Measurement *measurement)
{
    writer.startObject();
    // Just the ends that are set are written: a limit with a min of 5 and nothing else has the
    // single key "min", and reading leaves the other two unset.
    for (auto [key, end] : {std::pair{"equals", &Limit::equals}, std::pair{"min", &Limit::min},
                            std::pair{"max", &Limit::max}})
        if (limit.*end) {
            writer.plainKey(key);
            // The cast drops a fraction, so WHOLE may be true just for limits that are known to be
            // whole numbers; a scaled cell's 2.5 would become 2.
            if (whole)
                writer.integer(int64_t(*(limit.*end)));
            else
                writer.number(*(limit.*end));
        }
    // The measurement's keys stand beside the limit's in the same object, so the names used by the
    // two must stay distinct.
    if (measurement)
        writeMeasurement(writer, *measurement);
    writer.endObject();
}

// One object yields two results: the limit is returned, and what is said of the measurement goes
// into MEASUREMENT. Ends written as whole numbers and ends written with a fraction are both read
// by number(), so the reader need not know which way the writer chose. Keys that belong to neither
// are skipped.
Limit readLimit(JsonCursor &cursor, Measurement &measurement)
{
    Limit limit;
    cursor.object([&](std::string_view key) {
        if (key == "equals")
            limit.equals = cursor.number();
        else if (key == "min")
            limit.min = cursor.number();
        else if (key == "max")
            limit.max = cursor.number();
        else if (!readMeasurementKey(cursor, key, measurement))
            cursor.skip();
    });
    return limit;
}

// A call time's most alone, or with its measurement's name and decimals.
void writeCallTimeMax(JsonLineWriter &writer, double maxMs, const Measurement *measurement)
{
    // A measurement that equals a new one has nothing to say, so a limit of 50 is written as the
    // bare number 50. Once it has a name, for instance, the 50 moves under "max" in an object with
    // the name beside it.
    if (!measurement || *measurement == Measurement{})
        return writer.number(maxMs);
    writer.startObject();
    writer.plainKey("max");
    writer.number(maxMs);
    writeMeasurement(writer, *measurement);
    writer.endObject();
}

// Takes both forms that writeCallTimeMax gives, told apart by the kind of the next token, which is
// looked at before anything is read. For the bare number MEASUREMENT is left as the caller passed
// it.
double readCallTimeMax(JsonCursor &cursor, Measurement &measurement)
{
    if (cursor.next() != JsonToken::Kind::StartObject)
        return cursor.number();
    std::optional<double> maxMs;
    cursor.object([&](std::string_view key) {
        if (key == "max")
            maxMs = cursor.number();
        else if (!readMeasurementKey(cursor, key, measurement))
            cursor.skip();
    });
    // An object with a name or decimals but no max is no limit, and must not be read as one of 0.
    if (!maxMs)
        throw std::invalid_argument("\"max_ms\" needs its max");
    return *maxMs;
}

// Both numbers are needed. They are held as optionals because 0 is a value that either may have,
// so a plain 0 could not show that one was missing.
StatusLimit readStatusLimit(JsonCursor &cursor)
{
    std::optional<uint32_t> mask, equals;
    cursor.object([&](std::string_view key) {
        if (key == "mask")
            mask = cursor.integer<uint32_t>();
        else if (key == "equals")
            equals = cursor.integer<uint32_t>();
        else
            cursor.skip();
    });
    if (!mask || !equals)
        throw std::invalid_argument("\"status\" needs its mask and equals");
    return {*mask, *equals};
}

// A step's expectations by the sequence file's own keys, each as its form
// is logged.
void writeExpect(JsonLineWriter &writer, const Expectations &expect)
{
    writer.startObject();
    // The index names the same key in the expectations and in ExpectationKeys, so the keys come
    // out in that table's order. A key without an expectation is passed over, not written as null.
    for (std::size_t i = 0; i < ExpectationKeyCount; ++i) {
        const std::optional<Expected> &expected = expect[i];
        if (!expected)
            continue;
        writer.plainKey(ExpectationKeys[i].name);
        const Measurement *measurement = expect.measurement(i);
        // The form of the key tells which type the expectation holds, and std::get throws if it
        // holds another. The key's name is already written at this point, so a form without a case
        // here would leave a name without a value; a new form needs its case in readExpect as
        // well.
        switch (ExpectationKeys[i].form) {
        // Whole numbers unless the cell is scaled: scaling turns its limits into numbers that may
        // have a fraction.
        case KeyForm::CellLimit:
            writeLimit(writer, std::get<Limit>(*expected),
                       !measurement || !measurement->scaled(), measurement);
            break;
        case KeyForm::ShownLimit:
            writeLimit(writer, std::get<Limit>(*expected), false, measurement);
            break;
        case KeyForm::StatusBits: {
            const auto &bits = std::get<StatusLimit>(*expected);
            writer.startObject();
            writer.plainKey("mask");
            writer.integer(bits.mask);
            writer.plainKey("equals");
            writer.integer(bits.equals);
            writer.endObject();
            break;
        }
        case KeyForm::ShownText: writer.text(std::get<std::string>(*expected)); break;
        case KeyForm::CallTimeMax:
            writeCallTimeMax(writer, std::get<double>(*expected), measurement);
            break;
        case KeyForm::FailedMax: writer.integer(std::get<uint64_t>(*expected)); break;
        }
    }
    writer.endObject();
}

// Every key the log names, whichever call its step makes: the step's call
// may come after its expect.
Expectations readExpect(JsonCursor &cursor)
{
    // Reads back what writeExpect gives, with the form of each key choosing how its value is read.
    // A name that is in no row throws, where the objects inside the values skip what they do not
    // know: an expectation that was dropped silently would change what the step was held to.
    Expectations expect;
    cursor.object([&](std::string_view name) {
        const auto key = expectationKeyNamed(name);
        if (!key)
            throw std::invalid_argument("\"expect\" has no key \"" + std::string(name) + "\"");
        // A new one for each key, so that a name or unit read for one expectation cannot carry
        // over to the next.
        Measurement measurement;
        switch (ExpectationKeys[*key].form) {
        case KeyForm::CellLimit:
        case KeyForm::ShownLimit: {
            const Limit limit = readLimit(cursor, measurement);
            expect.set(*key, limit, std::move(measurement));
            break;
        }
        case KeyForm::StatusBits: expect.set(*key, readStatusLimit(cursor)); break;
        case KeyForm::ShownText: expect.set(*key, std::string(cursor.text())); break;
        case KeyForm::CallTimeMax: {
            // Read into a variable before the call to set, as the limit above is: C++ does not fix
            // the order in which arguments are evaluated, and the measurement must be filled
            // before it is moved from.
            const double maxMs = readCallTimeMax(cursor, measurement);
            expect.set(*key, maxMs, std::move(measurement));
            break;
        }
        case KeyForm::FailedMax: expect.set(*key, cursor.integer<uint64_t>()); break;
        }
    });
    return expect;
}

// A step as the run line lists it: a send's count and interval, a wait's
// time, and every other step's expect.
constexpr CallSet SendStep{Call::Send};
constexpr CallSet WaitStep{Call::Wait};
// Used for the fields that a step has whatever its call, a wait included. A call missing from this
// set would not be covered by the rows for the name, the call, "stop_on_failure" and the part.
constexpr CallSet AnyStep{Call::Version,   Call::Init, Call::SetConfig, Call::GetConfig,
                          Call::Send, Call::Wait, Call::Done};

// The rows of one step in the run's line. The fourth column says for which calls a field is
// written and required: a wait has "wait_ms" but no "count" or "interval_ms", and a send the
// reverse. The intervals and waits are whole milliseconds in both directions. The two rows that
// end in a condition are written like the others but may be missing when a line is read.
constexpr Field<Step, Step> StepFields[] = {
    {"name", [](JsonLineWriter &w, const Step &s) { w.text(s.name); },
     [](JsonCursor &c, Step &s) { s.name = c.text(); }, AnyStep},
    {"call", [](JsonLineWriter &w, const Step &s) { w.text(callName(s.call)); },
     [](JsonCursor &c, Step &s) { s.call = readCall(c); }, AnyStep},
    {"count", [](JsonLineWriter &w, const Step &s) { w.integer(s.count); },
     [](JsonCursor &c, Step &s) { s.count = c.integer<uint64_t>(); }, SendStep},
    {"interval_ms",
     [](JsonLineWriter &w, const Step &s) { w.integer(int64_t(s.interval.count())); },
     [](JsonCursor &c, Step &s) { s.interval = milliseconds(c.integer<int64_t>()); }, SendStep},
    {"wait_ms", [](JsonLineWriter &w, const Step &s) { w.integer(int64_t(s.wait.count())); },
     [](JsonCursor &c, Step &s) { s.wait = milliseconds(c.integer<int64_t>()); }, WaitStep},
    {"expect", [](JsonLineWriter &w, const Step &s) { writeExpect(w, s.expect); },
     [](JsonCursor &c, Step &s) { s.expect = readExpect(c); }, EveryLibraryCall},
    {"stop_on_failure", [](JsonLineWriter &w, const Step &s) { w.boolean(s.stopOnFailure); },
     [](JsonCursor &c, Step &s) { s.stopOnFailure = c.boolean(); }, AnyStep},
    // A log of an earlier release has none: its steps were tried once.
    {"retry", [](JsonLineWriter &w, const Step &s) { w.integer(s.retry); },
     [](JsonCursor &c, Step &s) { s.retry = c.integer<uint64_t>(); }, EveryLibraryCall,
     [](const Step &) { return true; }},
    // A log of an earlier release has none: its steps were all main steps.
    {"part", [](JsonLineWriter &w, const Step &s) { w.text(partKind(s.part).name); },
     [](JsonCursor &c, Step &s) { s.part = readPart(c); }, AnyStep,
     [](const Step &) { return true; }},
};

// The step's own call picks the rows, so a field that means nothing for the call does not appear.
void writeStep(JsonLineWriter &writer, const Step &step)
{
    writer.startObject();
    writeFields(writer, StepFields, step, step.call);
    writer.endObject();
}

// The fields are read without regard to the call, which may come late in the object. Once it is
// known, requireFields asks for the fields of that call, and the loop settles what readExpect had
// to leave open.
Step readStepDefinition(JsonCursor &cursor)
{
    Step step;
    const Read read = readFields(cursor, StepFields, step);
    requireFields(StepFields, read, step.call);
    // A key can be a valid row of ExpectationKeys and still not be held for this call; such an
    // expectation is refused here and not carried along unused.
    for (std::size_t key = 0; key < ExpectationKeyCount; ++key)
        if (step.expect[key] && !ExpectationKeys[key].heldFor(step.call))
            throw std::invalid_argument("\"expect\" of a " + std::string(callName(step.call))
                                        + " step has no key \""
                                        + std::string(ExpectationKeys[key].name) + "\"");
    return step;
}

// The writing side's counterpart of ReadRun: it refers to a sequence and a context that the caller
// owns, where ReadRun holds its own.
struct RunSource
{
    const Sequence &sequence;
    const RunContext &context;
};

// The rows of the run's line. Apart from "type", which is a constant, each row has a reader, so
// the context and the sequence come back from this one line. The run id and the warnings may be
// missing when a line is read; the other fields that have a reader are required.
constexpr Field<RunSource, ReadRun> RunFields[] = {
    {"type", [](JsonLineWriter &w, const RunSource &) { w.text("run"); }, nullptr},
    // A log of an earlier release has none.
    {"run_id", [](JsonLineWriter &w, const RunSource &r) { w.text(r.context.runId); },
     [](JsonCursor &c, ReadRun &r) { r.context.runId = c.text(); }, EveryLibraryCall,
     [](const RunSource &) { return true; }},
    {"runner_version",
     [](JsonLineWriter &w, const RunSource &r) { w.text(r.context.runnerVersion); },
     [](JsonCursor &c, ReadRun &r) { r.context.runnerVersion = c.text(); }},
    {"command_line",
     [](JsonLineWriter &w, const RunSource &r) { writeTexts(w, r.context.commandLine); },
     [](JsonCursor &c, ReadRun &r) { readTexts(c, r.context.commandLine); }},
    {"time", [](JsonLineWriter &w, const RunSource &r) { w.moment(r.context.startedAt); },
     [](JsonCursor &c, ReadRun &r) {
         // One text gives two values: the moment itself and the offset from UTC it was written
         // with. A time of 14:00 at two hours ahead of UTC gives the moment 12:00 UTC and an
         // offset of two hours; the moment alone would not tell which local time the line showed.
         const LocalTime started = readLocalTime(c);
         r.context.startedAt = momentOf(started);
         r.context.shownUtcOffset = started.offsetFromUtc;
     }},
    {"name", [](JsonLineWriter &w, const RunSource &r) { w.text(r.sequence.name); },
     [](JsonCursor &c, ReadRun &r) { r.sequence.name = c.text(); }},
    {"sequence_file",
     [](JsonLineWriter &w, const RunSource &r) { w.text(r.context.sequenceFile); },
     [](JsonCursor &c, ReadRun &r) { r.context.sequenceFile = c.text(); }},
    {"sequence_sha256",
     [](JsonLineWriter &w, const RunSource &r) { w.text(r.context.sequenceSha256); },
     [](JsonCursor &c, ReadRun &r) { r.context.sequenceSha256 = c.text(); }},
    {"parameters",
     [](JsonLineWriter &w, const RunSource &r) { writeParameters(w, r.sequence.parameters); },
     [](JsonCursor &c, ReadRun &r) { readParameters(c, r.sequence.parameters); }},
    {"unit", [](JsonLineWriter &w, const RunSource &r) { writeTextOrNull(w, r.context.unit); },
     [](JsonCursor &c, ReadRun &r) { r.context.unit = readTextOrNull(c); }},
    {"operator",
     [](JsonLineWriter &w, const RunSource &r) { writeTextOrNull(w, r.context.operatorName); },
     [](JsonCursor &c, ReadRun &r) { r.context.operatorName = readTextOrNull(c); }},
    {"station", [](JsonLineWriter &w, const RunSource &r) { w.text(r.context.station); },
     [](JsonCursor &c, ReadRun &r) { r.context.station = c.text(); }},
    {"library", [](JsonLineWriter &w, const RunSource &r) { w.text(r.context.libraryPath); },
     [](JsonCursor &c, ReadRun &r) { r.context.libraryPath = c.text(); }},
    // A log of an earlier release has none.
    {"warnings", [](JsonLineWriter &w, const RunSource &r) { writeTexts(w, r.sequence.warnings); },
     [](JsonCursor &c, ReadRun &r) { readTexts(c, r.sequence.warnings); }, EveryLibraryCall,
     [](const RunSource &) { return true; }},
    {"steps",
     [](JsonLineWriter &w, const RunSource &r) {
         w.startArray();
         for (const Step &step : r.sequence.steps)
             writeStep(w, step);
         w.endArray();
     },
     [](JsonCursor &c, ReadRun &r) {
         // The steps are pushed in the order of the array, and that order is their numbering: the
         // first becomes step 1, which is the number readStep looks up for a step's line.
         r.sequence.steps.clear();
         c.array([&] {
             Step step = readStepDefinition(c);
             // Steps are numbered through the parts in the order they run.
             if (!r.sequence.steps.empty() && step.part < r.sequence.steps.back().part)
                 throw std::invalid_argument("\"steps\" lists a "
                                             + std::string(partKind(step.part).name)
                                             + " step after a "
                                             + std::string(partKind(r.sequence.steps.back().part).name)
                                             + " step");
             // Added after the check, which needs the last element to be the step before this one.
             // As each step is compared with its predecessor, the whole list ends up in the order
             // of the parts.
             r.sequence.steps.push_back(std::move(step));
         });
     }},
};
} // namespace

// SEQUENCE and CONTEXT are needed just during the call, as their values are copied into the
// writer's text.
std::string_view runLine(JsonLineWriter &writer, const Sequence &sequence,
                         const RunContext &context)
{
    writer.begin();
    writeFields(writer, RunFields, RunSource{sequence, context});
    return writer.end();
}

// The checks on the steps are made while they are read, so what remains here is that no required
// field is missing. The results that readStep makes point into the steps of the sequence passed to
// it; if that is this run's, it has to stay in place while they are used.
ReadRun readRun(const JsonLine &line)
{
    ReadRun run;
    JsonCursor cursor = line.cursor();
    requireFields(RunFields, readFields(cursor, RunFields, run));
    return run;
}
} // namespace JsonLines
