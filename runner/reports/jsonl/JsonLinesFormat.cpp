/*
 * Turns a run, its exchanges, its step results and its summary into one JSON object each, and
 * reads such objects back into the data they came from. Constexpr tables pair each key with a
 * writer and a reader, so both directions share one definition. Writing walks a table in order
 * between the writer's begin and end; reading follows the members as they come, notes each field
 * read as a bit, and then refuses a line that lacks a needed one. typeOf tells a caller which
 * reader fits a line. The run line has to be read before the step lines, because readStep points
 * its results into the run's sequence.
 */
#include "JsonLinesFormat.h"

#include "CallKinds.h"
#include "LocalTimeText.h"
#include "ReportTexts.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

namespace JsonLines {

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// One field of a line: its key, how its value is written from what the
// line is made of, and read into what the replay needs; none where the
// replay needs it not (a step's name on each exchange). CALLS: for an
// exchange or a step of the run line, the calls whose lines hold it.
template<typename Source, typename Target>
struct Field
{
    // Compared exactly, case included, when a line is read. Renaming a key makes logs written
    // under the old name fail wherever the field is required.
    std::string_view key;
    // A plain function pointer, so that the captureless lambdas in the tables convert to it and
    // the tables can be constexpr. A writer must put exactly one value, as writeFields has just
    // put the key.
    void (*write)(JsonLineWriter &, const Source &);
    // A reader must consume exactly one value, or the cursor would not stand at the next member.
    // Null marks a field that is written only: readFields passes its value over and requireFields
    // does not ask for it.
    void (*read)(JsonCursor &, Target &);
    // Consulted only where a call is handed to writeFields or requireFields. The tables for the
    // run, step and summary lines are used without a call, so this default has no effect there.
    CallSet calls = EveryLibraryCall;
};

// Every field, or for an exchange's line, those of its CALL.
template<typename Source, typename Target, std::size_t Count>
void writeFields(JsonLineWriter &writer, const Field<Source, Target> (&fields)[Count],
                 const Source &source, std::optional<Call> call = std::nullopt)
{
    // The order of the table is the order of the keys in the line. Moving an entry changes new
    // logs, but old ones still read, since readFields finds a key wherever it stands.
    for (const auto &field : fields)
        if (!call || field.calls.has(*call)) {
            writer.plainKey(field.key);
            field.write(writer, source);
        }
}

// The fields read, one bit each.
using Read = uint64_t;

// The object at CURSOR, each of its members that FIELDS know read into
// TARGET; any other is passed over, as a later runner's field would be.
// Each key is looked for from the field after the last one found, where
// the runner writes it.
template<typename Source, typename Target, std::size_t Count>
Read readFields(JsonCursor &cursor, const Field<Source, Target> (&fields)[Count], Target &target)
{
    // Shifting a 64-bit value by 64 or more is undefined, so a table of more fields needs a wider
    // Read first.
    static_assert(Count <= 64, "a bit for each field");
    Read read = 0;
    std::size_t next = 0;
    cursor.object([&](std::string_view key) {
        for (std::size_t tried = 0; tried < Count; ++tried) {
            // The remainder wraps the search round to the table's start. With five fields and the
            // last one found at index 2, next is 3 and the order tried is 3, 4, 0, 1, 2. It also
            // covers next being equal to Count after the last field was found.
            const std::size_t i = (next + tried) % Count;
            if (fields[i].key == key) {
                // Moved on before the reader is looked at, so that a field that is written only
                // still advances the search and the key after it is found at the first try.
                next = i + 1;
                // The break leaves the search for the skip below, which consumes the value just as
                // for an unknown key. The field's bit stays clear, which requireFields allows for
                // a null reader.
                if (!fields[i].read)
                    break;
                fields[i].read(cursor, target);
                // Set only once the reader has returned without throwing. A key that comes twice
                // runs its reader twice and leaves the same bit set, so the later value replaces
                // the earlier one in a plain field.
                read |= Read(1) << i;
                return;
            }
        }
        // An unknown key's value still has to be consumed, whole objects and arrays included,
        // before the cursor can go on to the next key.
        cursor.skip();
    });
    return read;
}

// Each field that the line holds (for an exchange's, of its CALL) and the
// replay reads must have been READ.
template<typename Source, typename Target, std::size_t Count>
void requireFields(const Field<Source, Target> (&fields)[Count], Read read,
                   std::optional<Call> call = std::nullopt)
{
    // The shift binds tighter than the &, so the last test looks at bit i alone. The first field
    // missing in table order is the one named in the error.
    for (std::size_t i = 0; i < Count; ++i)
        if (fields[i].read && (!call || fields[i].calls.has(*call)) && !(read >> i & 1))
            throw std::invalid_argument("\"" + std::string(fields[i].key) + "\" is missing");
}

// A duration read back, in its unit's thousandths. Any log a run wrote lies
// far within a billion of its units; beyond that, times would overflow the
// clock's arithmetic.
int64_t readThousandths(JsonCursor &cursor)
{
    const double value = cursor.number();
    // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
    // Zero and the upper bound itself are accepted.
    if (!(value >= 0 && value <= 1e9))
        throw std::invalid_argument("\"" + std::string(cursor.key()) + "\" is out of range");
    // Rounded, not truncated, because most decimal fractions have no exact binary form and the
    // product may land just below the whole number meant: 12.345 must give 12345, not 12344. The
    // bound above keeps the result within 1e12.
    return std::llround(value * 1000.0);
}

// A thousandth of a millisecond is a microsecond: 12.345 is read as 12345 microseconds and
// returned as 12345000 nanoseconds. Digits finer than a microsecond are rounded away.
std::chrono::nanoseconds readMilliseconds(JsonCursor &cursor)
{
    return microseconds(readThousandths(cursor));
}

// A thousandth of a second is a millisecond: 1.5 gives 1500 milliseconds. This is the reader that
// comes nearest to the limit: the largest value allowed, 1e9 seconds, is 1e18 nanoseconds, and a
// signed 64-bit count ends near 9.2e18.
std::chrono::nanoseconds readSeconds(JsonCursor &cursor)
{
    return milliseconds(readThousandths(cursor));
}

// The system clock counts nanoseconds and reaches the year 2262; a run's
// times, and its duration after them, lie well within.
LocalTime readLocalTime(JsonCursor &cursor)
{
    // The offset from UTC that stood in the text stays in the result, for the run line's reader to
    // keep. readTime gives it up.
    const auto time = parsedIso8601(cursor.text());
    if (!time)
        throw std::invalid_argument("\"time\" is not a time as the runner writes it");
    // Checked on the calendar date, before momentOf turns it into a clock value that could
    // overflow. The longest duration accepted, 1e9 seconds, is about 32 years, so even a run
    // started in 2200 ends before 2233.
    if (time->date.year() < std::chrono::year{1970} || time->date.year() > std::chrono::year{2200})
        throw std::invalid_argument("\"time\" is out of range: not a year from 1970 to 2200");
    return *time;
}

// For times where only the instant matters, as in an exchange or the closing done. The offset is
// dropped here; the run line calls readLocalTime itself to keep it.
std::chrono::system_clock::time_point readTime(JsonCursor &cursor)
{
    return momentOf(readLocalTime(cursor));
}

// An empty list is written as an empty array rather than left out, because requireFields asks for
// the key when the line is read.
void writeTexts(JsonLineWriter &writer, const std::vector<std::string> &texts)
{
    writer.startArray();
    for (const std::string &text : texts)
        writer.text(text);
    writer.endArray();
}

void readTexts(JsonCursor &cursor, std::vector<std::string> &texts)
{
    // Emptied first, so that a key that comes twice in a line replaces the list instead of adding
    // to it.
    texts.clear();
    // Each element is copied into a string of its own, so the list does not depend on the line
    // after the read.
    cursor.array([&] { texts.emplace_back(cursor.text()); });
}

// Count comes from the array's type, so the number of cells in the log is fixed at compile time
// and readCells can insist on the same number.
template<std::size_t Count>
void writeCells(JsonLineWriter &writer, const std::array<uint32_t, Count> &cells)
{
    writer.startArray();
    for (uint32_t cell : cells)
        writer.integer(cell);
    writer.endArray();
}

// Takes exactly Count numbers: the first one too many is refused before it is stored, and a
// shorter array once it has ended. Accepting a short one would leave the remaining cells with
// whatever they held before, looking like logged values.
template<std::size_t Count>
void readCells(JsonCursor &cursor, std::array<uint32_t, Count> &cells)
{
    std::size_t read = 0;
    cursor.array([&] {
        // Has to come before the store below, which would otherwise write past the end of the
        // array. This counts on refuse not returning.
        if (read == Count)
            cursor.refuse(std::to_string(Count) + " numbers");
        cells[read++] = cursor.integer<uint32_t>();
    });
    if (read != Count)
        cursor.refuse(std::to_string(Count) + " numbers");
}

// Has two shapes. With full, as the summary uses it, the keys are min, mean, p50, p99 and max;
// without it, as a step line uses it, they are min, median, p99 and max. The median is the same
// figure in both and only its key differs. Neither shape is read back, since these few figures
// cannot restore the single times.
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

// Written as an object in the order of the vector, each value by the type it holds. The names are
// data of the run, so they go through key, while this file's own fixed names go through plainKey.
void writeParameters(JsonLineWriter &writer, const std::vector<Parameter> &parameters)
{
    writer.startObject();
    for (const Parameter &parameter : parameters) {
        writer.key(parameter.name);
        // The alternatives are tried one by one and the last branch takes a double for granted. A
        // further type added to the variant would make std::get throw there, so it needs a branch
        // of its own, and one in readParameters.
        if (const auto *text = std::get_if<std::string>(&parameter.value))
            writer.text(*text);
        else if (const auto *integer = std::get_if<int64_t>(&parameter.value))
            writer.integer(*integer);
        else
            writer.number(std::get<double>(parameter.value));
    }
    writer.endObject();
}

// The type of a value follows from how it is written in the log: "5" in quotes becomes a string, 5
// an int64_t, 5.5 a double. The order of the members is kept, and a name that comes twice gives
// two entries.
void readParameters(JsonCursor &cursor, std::vector<Parameter> &parameters)
{
    parameters.clear();
    cursor.object([&](std::string_view) {
        // The zero only fills the variant until one of the branches below assigns the value read.
        Parameter parameter{std::string(cursor.validKey()), int64_t(0)};
        if (cursor.next() == JsonToken::Kind::String)
            parameter.value = std::string(cursor.text());
        else if (cursor.nextIsInteger())
            parameter.value = cursor.integer<int64_t>();
        else
            parameter.value = cursor.number();
        parameters.push_back(std::move(parameter));
    });
}

// An absent text is written as null and its key kept, so that a line without the key can be told
// from a run that had no such text. requireFields refuses the former.
void writeTextOrNull(JsonLineWriter &writer, const std::optional<std::string> &text)
{
    if (text)
        writer.text(*text);
    else
        writer.null();
}

// Null gives an empty optional, while an empty string gives a present but empty text. The two stay
// distinct through a write and a read.
std::optional<std::string> readTextOrNull(JsonCursor &cursor)
{
    if (cursor.null())
        return std::nullopt;
    return std::string(cursor.text());
}

// Searches the same table of call kinds that the rest of the program uses, so a call added there
// is understood here without a change. The name must match exactly; an unknown one throws, because
// the fields a line needs depend on its call.
Call readCall(JsonCursor &cursor)
{
    const std::string_view text = cursor.text();
    for (const CallKind &kind : callKinds())
        if (text == kind.name)
            return kind.call;
    throw std::invalid_argument("\"call\" names no call: \"" + std::string(text) + "\"");
}

// The inverse of verdictName, found by comparing the text with the name of each verdict listed. A
// verdict that is not in this list is refused, so a new one that can be logged has to be added
// here too.
Verdict readVerdict(JsonCursor &cursor)
{
    const std::string_view text = cursor.text();
    for (Verdict verdict : {Verdict::Pass, Verdict::Fail, Verdict::Interrupted})
        if (text == verdictName(verdict))
            return verdict;
    throw std::invalid_argument("\"verdict\" is no verdict: \"" + std::string(text) + "\"");
}

// Writes only the ends that are set: a limit with min and max gives those two keys and no equals.
// The loop pairs each key with a pointer to the member, so limit.*end is the optional itself and
// the second star its number.
void writeLimit(JsonLineWriter &writer, const Limit &limit)
{
    writer.startObject();
    for (auto [key, end] : {std::pair{"equals", &Limit::equals}, std::pair{"min", &Limit::min},
                            std::pair{"max", &Limit::max}})
        if (limit.*end) {
            writer.plainKey(key);
            writer.number(*(limit.*end));
        }
    writer.endObject();
}

// An end whose key is missing stays as a new Limit has it, which mirrors writeLimit leaving out
// the ends that are not set. Unknown keys are passed over.
Limit readLimit(JsonCursor &cursor)
{
    Limit limit;
    cursor.object([&](std::string_view key) {
        if (key == "equals")
            limit.equals = cursor.number();
        else if (key == "min")
            limit.min = cursor.number();
        else if (key == "max")
            limit.max = cursor.number();
        else
            cursor.skip();
    });
    return limit;
}

// Both numbers are required, unlike the ends of a Limit. They are gathered as optionals so that a
// logged 0, a valid value for either, is not mistaken for a missing key.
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
    // ExpectationKeys and the slots of Expectations share their index: entry i of the one
    // describes slot i of the other. readExpect relies on the same pairing.
    for (std::size_t i = 0; i < ExpectationKeyCount; ++i) {
        const std::optional<Expected> &expected = expect[i];
        if (!expected)
            continue;
        writer.plainKey(ExpectationKeys[i].name);
        // The form decides which type the slot must hold. std::get throws if the two disagree, so
        // a key's form and the type that is stored for it have to change together, here and in
        // readExpect.
        switch (ExpectationKeys[i].form) {
        case KeyForm::CellLimit:
        case KeyForm::ShownLimit: writeLimit(writer, std::get<Limit>(*expected)); break;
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
        case KeyForm::CallTimeMax: writer.number(std::get<double>(*expected)); break;
        case KeyForm::FailedMax: writer.integer(std::get<uint64_t>(*expected)); break;
        }
    }
    writer.endObject();
}

// Every key the log names, whichever call its step makes: the step's call
// may come after its expect.
Expectations readExpect(JsonCursor &cursor)
{
    Expectations expect;
    cursor.object([&](std::string_view name) {
        const auto key = expectationKeyNamed(name);
        // Unlike an unknown field of a line, an unknown expectation is not passed over. Dropped in
        // silence, it would leave the step with fewer expectations than the log states.
        if (!key)
            throw std::invalid_argument("\"expect\" has no key \"" + std::string(name) + "\"");
        switch (ExpectationKeys[*key].form) {
        case KeyForm::CellLimit:
        case KeyForm::ShownLimit: expect.set(*key, readLimit(cursor)); break;
        case KeyForm::StatusBits: expect.set(*key, readStatusLimit(cursor)); break;
        // Made a std::string here, the type that writeExpect later asks for; the text of the
        // cursor would only be a view.
        case KeyForm::ShownText: expect.set(*key, std::string(cursor.text())); break;
        case KeyForm::CallTimeMax: expect.set(*key, cursor.number()); break;
        case KeyForm::FailedMax: expect.set(*key, cursor.integer<uint64_t>()); break;
        }
    });
    return expect;
}

// A step as the run line lists it: a send's count and interval, a wait's
// time, and every other step's expect.
constexpr CallSet SendStep{Call::Send};
// Kept apart from SendStep, so that wait_ms is neither written for a step that sends nor asked of
// it.
constexpr CallSet WaitStep{Call::Wait};
// Names Wait beside the calls that reach the library, so name, call and stop_on_failure stand on
// every kind of step and their absence is always noticed.
constexpr CallSet AnyStep{Call::Version,   Call::Init, Call::SetConfig, Call::GetConfig,
                          Call::Send, Call::Wait, Call::Done};

// Source and target are both Step, as a step is read back into the type it was written from. The
// sets decide what a step shows: a send has count, interval_ms and expect, while a wait has
// wait_ms and none of these three. They limit what is written and required, not what is read: a
// stray count on a wait is still stored.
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
};

// Writes a nested object into the run line with the writer that the line is already using, so it
// opens and closes its own braces and does not call begin or end.
void writeStep(JsonLineWriter &writer, const Step &step)
{
    writer.startObject();
    writeFields(writer, StepFields, step, step.call);
    writer.endObject();
}

// Checks happen only after the whole object has been read, because the call that decides them may
// be its last member. First the fields that this call needs must be there, then each expectation
// present must be one that the call can hold. A missing call is itself reported by the first
// check.
Step readStepDefinition(JsonCursor &cursor)
{
    Step step;
    const Read read = readFields(cursor, StepFields, step);
    requireFields(StepFields, read, step.call);
    for (std::size_t key = 0; key < ExpectationKeyCount; ++key)
        if (step.expect[key] && !ExpectationKeys[key].heldFor(step.call))
            throw std::invalid_argument("\"expect\" of a " + std::string(callName(step.call))
                                        + " step has no key \""
                                        + std::string(ExpectationKeys[key].name) + "\"");
    return step;
}

// Bundles the two things a run line is made of, since a field's writer takes a single source. It
// holds references only and is built for the length of one runLine call; do not keep one.
struct RunSource
{
    const Sequence &sequence;
    const RunContext &context;
};

// No reader here relies on another having run, so the members may come in any order. The type is
// written first but has no reader, because typeOf has already looked at it when a caller picks
// readRun.
constexpr Field<RunSource, ReadRun> RunFields[] = {
    {"type", [](JsonLineWriter &w, const RunSource &) { w.text("run"); }, nullptr},
    {"runner_version",
     [](JsonLineWriter &w, const RunSource &r) { w.text(r.context.runnerVersion); },
     [](JsonCursor &c, ReadRun &r) { r.context.runnerVersion = c.text(); }},
    {"command_line",
     [](JsonLineWriter &w, const RunSource &r) { writeTexts(w, r.context.commandLine); },
     [](JsonCursor &c, ReadRun &r) { readTexts(c, r.context.commandLine); }},
    {"time", [](JsonLineWriter &w, const RunSource &r) { w.moment(r.context.startedAt); },
     [](JsonCursor &c, ReadRun &r) {
         // Parsed once for two results: the instant, and the offset its text was shown with. A
         // time_point cannot hold the offset, so without the separate field a replay could not
         // show the times as the run's own clock did.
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
    {"steps",
     [](JsonLineWriter &w, const RunSource &r) {
         // The position in this array, counted from 1, is what the step lines refer to by number.
         // Leaving a step out or changing the order would attach results to the wrong steps.
         w.startArray();
         for (const Step &step : r.sequence.steps)
             writeStep(w, step);
         w.endArray();
     },
     [](JsonCursor &c, ReadRun &r) {
         // Cleared for the same reason as in readTexts. The steps are complete before readRun
         // returns, which matters because readStep later hands out pointers into this vector.
         r.sequence.steps.clear();
         c.array([&] { r.sequence.steps.push_back(readStepDefinition(c)); });
     }},
};

// The step is needed only for its name; every other value comes from the exchange. References
// only, as in RunSource.
struct ExchangeSource
{
    const Step &step;
    const Exchange &exchange;
};

constexpr CallSet VersionCall{Call::Version};
// The two calls whose lines carry baud, timeout and repetitions. For any other call these keys are
// neither written nor required.
constexpr CallSet LineCalls{Call::SetConfig, Call::GetConfig};
constexpr CallSet SendCall{Call::Send};

using ExchangeField = Field<ExchangeSource, Exchange>;

// Fields without a set belong to every library call; the others narrow it. A get-config line, for
// example, has the three line parameters but no version, sent or reply. The step's name and the
// verdict are written for whoever reads the log, and have no reader: the name is already in the
// run line, and the verdict is worked out from the exchange by passed().
constexpr ExchangeField ExchangeFields[] = {
    {"type", [](JsonLineWriter &w, const ExchangeSource &) { w.text("exchange"); }, nullptr},
    {"step",
     [](JsonLineWriter &w, const ExchangeSource &s) { w.integer(uint64_t(s.exchange.step)); },
     [](JsonCursor &c, Exchange &e) { e.step = c.integer<std::size_t>(); }},
    {"step_name", [](JsonLineWriter &w, const ExchangeSource &s) { w.text(s.step.name); },
     nullptr},
    {"exchange", [](JsonLineWriter &w, const ExchangeSource &s) { w.integer(s.exchange.index); },
     [](JsonCursor &c, Exchange &e) { e.index = c.integer<uint64_t>(); }},
    {"call",
     [](JsonLineWriter &w, const ExchangeSource &s) { w.text(callName(s.exchange.call)); },
     [](JsonCursor &c, Exchange &e) { e.call = readCall(c); }},
    {"time", [](JsonLineWriter &w, const ExchangeSource &s) { w.moment(s.exchange.startedAt); },
     [](JsonCursor &c, Exchange &e) { e.startedAt = readTime(c); }},
    {"handle", [](JsonLineWriter &w, const ExchangeSource &s) { w.integer(s.exchange.handle); },
     [](JsonCursor &c, Exchange &e) { e.handle = c.integer<uint32_t>(); }},
    {"version", [](JsonLineWriter &w, const ExchangeSource &s) { w.integer(s.exchange.version); },
     [](JsonCursor &c, Exchange &e) { e.version = c.integer<uint32_t>(); }, VersionCall},
    {"shown_version",
     [](JsonLineWriter &w, const ExchangeSource &s) { w.text(s.exchange.shownVersion); },
     [](JsonCursor &c, Exchange &e) { e.shownVersion = c.text(); }, VersionCall},
    {"baud",
     [](JsonLineWriter &w, const ExchangeSource &s) { w.integer(s.exchange.parameters.baud); },
     [](JsonCursor &c, Exchange &e) { e.parameters.baud = c.integer<uint32_t>(); }, LineCalls},
    {"timeout",
     [](JsonLineWriter &w, const ExchangeSource &s) { w.integer(s.exchange.parameters.timeout); },
     [](JsonCursor &c, Exchange &e) { e.parameters.timeout = c.integer<uint32_t>(); },
     LineCalls},
    {"repetitions",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         w.integer(s.exchange.parameters.repetitions);
     },
     [](JsonCursor &c, Exchange &e) { e.parameters.repetitions = c.integer<uint32_t>(); },
     LineCalls},
    {"sent", [](JsonLineWriter &w, const ExchangeSource &s) { writeCells(w, s.exchange.sent); },
     [](JsonCursor &c, Exchange &e) { readCells(c, e.sent); }, SendCall},
    {"code", [](JsonLineWriter &w, const ExchangeSource &s) { w.integer(s.exchange.code); },
     [](JsonCursor &c, Exchange &e) { e.code = c.integer<uint32_t>(); }},
    {"code_text", [](JsonLineWriter &w, const ExchangeSource &s) { w.text(s.exchange.errorText); },
     [](JsonCursor &c, Exchange &e) { e.errorText = c.text(); }},
    {"reply", [](JsonLineWriter &w, const ExchangeSource &s) { writeCells(w, s.exchange.reply); },
     [](JsonCursor &c, Exchange &e) { readCells(c, e.reply); }, SendCall},
    {"status",
     [](JsonLineWriter &w, const ExchangeSource &s) { w.integer(s.exchange.statusRegister); },
     [](JsonCursor &c, Exchange &e) { e.statusRegister = c.integer<uint32_t>(); }, SendCall},
    {"rx_status",
     [](JsonLineWriter &w, const ExchangeSource &s) { w.integer(s.exchange.rxStatus); },
     [](JsonCursor &c, Exchange &e) { e.rxStatus = c.integer<uint32_t>(); }, SendCall},
    {"rx_status_text",
     [](JsonLineWriter &w, const ExchangeSource &s) { w.text(s.exchange.rxStatusText); },
     [](JsonCursor &c, Exchange &e) { e.rxStatusText = c.text(); }, SendCall},
    {"shown",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         const ShownReply &shown = s.exchange.shown;
         w.startObject();
         // The keys of the log need not be the names of the members: characters is logged as
         // "string". The reader below lists the same pairs, and the two lists have to stay in
         // step.
         for (auto [key, text] : {std::pair{"decimals", &shown.decimals},
                                  std::pair{"dword", &shown.dword}, std::pair{"real", &shown.real},
                                  std::pair{"string", &shown.characters}}) {
             w.plainKey(key);
             w.text(*text);
         }
         w.endObject();
     },
     [](JsonCursor &c, Exchange &e) {
         ShownReply &shown = e.shown;
         int read = 0;
         c.object([&](std::string_view key) {
             for (auto [name, text] :
                  {std::pair{"decimals", &shown.decimals}, std::pair{"dword", &shown.dword},
                   std::pair{"real", &shown.real}, std::pair{"string", &shown.characters}})
                 if (key == name) {
                     *text = c.text();
                     ++read;
                     // Returns from the lambda for this member, since its value has been consumed.
                     // Falling through to the skip would swallow the next member as well.
                     return;
                 }
             c.skip();
         });
         if (read != 4)
             throw std::invalid_argument("\"shown\" needs decimals, dword, real and string");
     },
     SendCall},
    {"missed_beats",
     [](JsonLineWriter &w, const ExchangeSource &s) { w.integer(s.exchange.missedBeats); },
     [](JsonCursor &c, Exchange &e) { e.missedBeats = c.integer<uint64_t>(); }, SendCall},
    {"call_ms",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         w.number(callMilliseconds(s.exchange.callTime));
     },
     [](JsonCursor &c, Exchange &e) { e.callTime = readMilliseconds(c); }},
    {"verdict",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         w.text(verdictName(s.exchange.passed() ? Verdict::Pass : Verdict::Fail));
     },
     nullptr},
    {"reasons",
     [](JsonLineWriter &w, const ExchangeSource &s) { writeTexts(w, s.exchange.failures); },
     [](JsonCursor &c, Exchange &e) { readTexts(c, e.failures); }},
};

// The writers for name, call and max_failed go through result.step, so it must point to a step
// before a line is written. None of the three is read back: readStep sets the pointer again from
// the step number, and they follow from it. The call times are not restored either, so a result
// read back holds none from its line.
constexpr Field<StepResult, StepResult> StepResultFields[] = {
    {"type", [](JsonLineWriter &w, const StepResult &) { w.text("step"); }, nullptr},
    {"step", [](JsonLineWriter &w, const StepResult &r) { w.integer(uint64_t(r.index)); },
     [](JsonCursor &c, StepResult &r) { r.index = c.integer<std::size_t>(); }},
    {"name", [](JsonLineWriter &w, const StepResult &r) { w.text(r.step->name); }, nullptr},
    {"call", [](JsonLineWriter &w, const StepResult &r) { w.text(callName(r.step->call)); },
     nullptr},
    {"verdict", [](JsonLineWriter &w, const StepResult &r) { w.text(verdictName(r.verdict)); },
     [](JsonCursor &c, StepResult &r) { r.verdict = readVerdict(c); }},
    {"exchanges", [](JsonLineWriter &w, const StepResult &r) { w.integer(r.exchanges); },
     [](JsonCursor &c, StepResult &r) { r.exchanges = c.integer<uint64_t>(); }},
    {"failed", [](JsonLineWriter &w, const StepResult &r) { w.integer(r.failed); },
     [](JsonCursor &c, StepResult &r) { r.failed = c.integer<uint64_t>(); }},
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
    {"duration_s", [](JsonLineWriter &w, const StepResult &r) { w.number(secondsNumber(r.duration)); },
     [](JsonCursor &c, StepResult &r) { r.duration = readSeconds(c); }},
};

// Pairs the summary with the sequence, which supplies the name and the parameters. References
// only, alive for one summaryLine call.
struct SummarySource
{
    const Sequence &sequence;
    const RunSummary &summary;
};

// An array of objects, not an object keyed by code, so that the code stays a number in the log and
// needs no conversion from a key's text. A run without such failures gives an empty array.
void writeFailuresByCode(JsonLineWriter &writer, const RunSummary &summary)
{
    writer.startArray();
    for (const auto &[code, failures] : summary.failuresByCode) {
        writer.startObject();
        writer.plainKey("code");
        writer.integer(code);
        writer.plainKey("text");
        writer.text(failures.text);
        writer.plainKey("count");
        writer.integer(failures.count);
        writer.endObject();
    }
    writer.endArray();
}

void readFailuresByCode(JsonCursor &cursor, RunSummary &summary)
{
    cursor.array([&] {
        // Optional because the code may come after the text and the count, and because the entry
        // can be filed only once its code is known. A code of 0 remains distinct from none.
        std::optional<uint32_t> code;
        CodeFailures failures;
        int read = 0;
        cursor.object([&](std::string_view key) {
            if (key == "code")
                code = cursor.integer<uint32_t>();
            else if (key == "text")
                failures.text = cursor.text();
            else if (key == "count")
                failures.count = cursor.integer<uint64_t>();
            else
                return cursor.skip();
            // Reached for the three known keys only: the last branch returns from the lambda after
            // its skip, so an unknown key is consumed but not counted.
            ++read;
        });
        if (read != 3 || !code)
            throw std::invalid_argument("\"failures_by_code\" needs each code, text and count");
        // Filed by code, so a code listed twice keeps the entry that came last. The move is fine
        // because failures is made anew for each element.
        summary.failuresByCode[*code] = std::move(failures);
    });
}

// Null says that the run made no closing call. The key is there either way, since requireFields
// asks for it on each summary line.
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
    writer.integer(done->code);
    writer.plainKey("call_ms");
    writer.number(callMilliseconds(done->callTime));
    writer.endObject();
}

std::optional<LibraryExchange> readClosingDone(JsonCursor &cursor)
{
    if (cursor.null())
        return std::nullopt;
    LibraryExchange done;
    // The object does not name its call, because a closing exchange can only be a done; it is
    // filled in here so that the result is complete.
    done.entry = LibraryCall::Done;
    int read = 0;
    cursor.object([&](std::string_view key) {
        if (key == "time")
            done.startedAt = readTime(cursor);
        else if (key == "handle")
            done.handle = cursor.integer<uint32_t>();
        else if (key == "code")
            done.code = cursor.integer<uint32_t>();
        else if (key == "call_ms")
            done.callTime = readMilliseconds(cursor);
        else
            return cursor.skip();
        // As in readFailuresByCode, an unknown key has already returned and is not counted.
        ++read;
    });
    if (read != 4)
        throw std::invalid_argument("\"closing_done\" needs its time, handle, code and call_ms");
    return done;
}

// The name is written from the sequence but read into the summary itself. The parameters are not
// read back, as the run line holds them, and neither are the call times, which their five figures
// cannot restore. RunSummary therefore comes back without either.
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
         writeCallTimes(w, s.summary.callTimes, true);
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

// Gives no call to writeFields, so the whole table is written. The result is a view and owns no
// text: write it out or copy it before the writer takes up another line.
std::string_view runLine(JsonLineWriter &writer, const Sequence &sequence,
                         const RunContext &context)
{
    writer.begin();
    writeFields(writer, RunFields, RunSource{sequence, context});
    return writer.end();
}

// The exchange's own call, not the step's, picks the fields. readExchange chooses by the logged
// call in the same way, so the two agree on what a line must hold.
std::string_view exchangeLine(JsonLineWriter &writer, const Step &step, const Exchange &exchange)
{
    writer.begin();
    writeFields(writer, ExchangeFields, ExchangeSource{step, exchange}, exchange.call);
    return writer.end();
}

// The result's step pointer must be set, because the name, the call and the allowed number of
// failures are read through it.
std::string_view stepLine(JsonLineWriter &writer, const StepResult &result)
{
    writer.begin();
    writeFields(writer, StepResultFields, result);
    return writer.end();
}

// Every field is written whatever the verdict, so an interrupted run's summary has the same keys
// as a complete one's.
std::string_view summaryLine(JsonLineWriter &writer, const Sequence &sequence,
                             const RunSummary &summary)
{
    writer.begin();
    writeFields(writer, SummaryFields, SummarySource{sequence, summary});
    return writer.end();
}

// Works on the tokens directly and reads nothing else, so a caller can choose between readRun,
// readExchange, readStep and readSummary before any field is converted. Use the view that is
// returned while the line still exists. If the key comes twice, the first one counts.
std::string_view typeOf(const JsonLine &line)
{
    const std::vector<JsonToken> &tokens = line.tokens();
    if (tokens.empty() || tokens.front().kind != JsonToken::Kind::StartObject)
        throw std::invalid_argument("a line must be an object");
    // The line's own members are those at depth 1.
    std::size_t depth = 0;
    // Stops one token early, so that tokens[i + 1] exists for each key examined. Written as i + 1
    // < size and not i < size - 1, which would wrap round for an empty vector.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        // For {"a":{"type":"x"},"type":"run"} the depth goes to 1 at the first brace and to 2
        // inside a, where the inner type is ignored; the closing brace brings it back to 1, and
        // the second type gives "run".
        switch (tokens[i].kind) {
        case JsonToken::Kind::StartObject:
        case JsonToken::Kind::StartArray: ++depth; break;
        case JsonToken::Kind::EndObject:
        case JsonToken::Kind::EndArray: --depth; break;
        case JsonToken::Kind::Key:
            if (depth == 1 && tokens[i].view() == "type") {
                if (tokens[i + 1].kind != JsonToken::Kind::String)
                    throw std::invalid_argument("\"type\" must be a string");
                return tokens[i + 1].view();
            }
            break;
        // Spelled out instead of a default, so that a compiler that checks switches over enums can
        // point here when a token kind is added.
        case JsonToken::Kind::Null:
        case JsonToken::Kind::False:
        case JsonToken::Kind::True:
        case JsonToken::Kind::Number:
        case JsonToken::Kind::String: break;
        }
    }
    throw std::invalid_argument("\"type\" is missing");
}

// Expects a run line: the type is not checked here, so callers ask typeOf first. The result owns
// its sequence, and the step results read later point into it, so it has to outlive them.
ReadRun readRun(const JsonLine &line)
{
    ReadRun run;
    JsonCursor cursor = line.cursor();
    requireFields(RunFields, readFields(cursor, RunFields, run));
    return run;
}

// Takes no sequence, so the step number is stored as logged. Compare it with the run's steps
// before using it as an index; like the number in a step line, it is part of the log and not
// checked here.
Exchange readExchange(const JsonLine &line)
{
    Exchange exchange;
    JsonCursor cursor = line.cursor();
    const Read read = readFields(cursor, ExchangeFields, exchange);
    // Must follow the full read, as the call that selects the required fields is itself one of the
    // members read.
    requireFields(ExchangeFields, read, exchange.call);
    if (exchange.call == Call::Wait)
        throw std::invalid_argument("\"call\" wait makes no exchange");
    // The wait has to be refused before this, since it makes no library call and there would be
    // nothing to dereference.
    exchange.entry = *callKind(exchange.call).library;
    return exchange;
}

// Needs the sequence of the run line that the step line belongs to. The result points into
// sequence.steps, so the sequence must outlive it, and the vector must not grow or be reassigned
// meanwhile.
StepResult readStep(const JsonLine &line, const Sequence &sequence)
{
    StepResult result;
    JsonCursor cursor = line.cursor();
    requireFields(StepResultFields, readFields(cursor, StepResultFields, result));
    // Step numbers count from 1. With three steps, 1 to 3 pass and 3 means steps[2]; a 0 must be
    // refused here, as subtracting 1 from it would wrap round to a huge index.
    if (result.index < 1 || result.index > sequence.steps.size())
        throw std::invalid_argument("\"step\" " + std::to_string(result.index)
                                    + " is not a step of the run");
    result.step = &sequence.steps[result.index - 1];
    return result;
}

// Fills in what the line can restore. The call times stay as a new RunSummary has them, so a
// caller that needs them has to gather them from the exchanges.
RunSummary readSummary(const JsonLine &line)
{
    RunSummary summary;
    JsonCursor cursor = line.cursor();
    requireFields(SummaryFields, readFields(cursor, SummaryFields, summary));
    return summary;
}

} // namespace JsonLines
