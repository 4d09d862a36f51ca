/*
 * Writes an exchange as one JSON line and reads such a line back, both by the same table,
 * ExchangeFields. exchangeLine hands the table's writers the step beside the exchange, since the
 * name, part and measurements are the step's. readExchange lets the readers fill a ReadExchange,
 * which also notes the nulls met on the way, and only then judges the line as a whole: numbers
 * that count from 1, and nulls that agree with a library failure. A field changed in its writer
 * must be changed in its reader too.
 */
#include "JsonLinesFormat.h"

#include "JsonLineFields.h"

#include <array>

// An exchange's line: what its call passed and returned, its time and its
// verdict with the reasons.
namespace JsonLines {

namespace {

template<std::size_t Count>
void writeCells(JsonLineWriter &writer, const std::array<uint32_t, Count> &cells)
{
    writer.startArray();
    for (uint32_t cell : cells)
        writer.integer(cell);
    writer.endArray();
}

// Takes exactly Count numbers. One too many is refused before it is stored, as cells[Count] lies
// past the end; too few show only once the array has ended. For a Count of 3, a fourth number is
// refused within the loop, an array of two after it.
template<std::size_t Count>
void readCells(JsonCursor &cursor, std::array<uint32_t, Count> &cells)
{
    std::size_t read = 0;
    cursor.array([&] {
        if (read == Count)
            cursor.refuse(std::to_string(Count) + " numbers");
        cells[read++] = cursor.integer<uint32_t>();
    });
    if (read != Count)
        cursor.refuse(std::to_string(Count) + " numbers");
}

// What a field's writer is given. Both are references, so the source must not outlive the step and
// the exchange it was made from.
struct ExchangeSource
{
    const Step &step;
    const Exchange &exchange;
};

// An exchange as its line is read, with what its nulls said: a line of an
// unfinished exchange has no code, and none of what its call returns.
struct ReadExchange : Exchange
{
    // A null leaves the code as it was, so this flag alone tells a null from a number that was
    // read.
    bool codeNull = false;
    std::optional<std::string> nullReturned;   // the first such value's key
};

// What the call returns: null on the line of an unfinished exchange, which
// has none of it (RETURNED false: passed by this call, written as it was).
template<typename Write>
void writeReturned(JsonLineWriter &writer, const Exchange &exchange, Write write,
                   bool returned = true)
{
    if (returned && !exchange.finished())
        writer.null();
    else
        write();
}

// Passed by SetConfig, returned by GetConfig.
void writeLineParameter(JsonLineWriter &writer, const Exchange &exchange, uint32_t value)
{
    // The entry decides, so an unfinished GetConfig writes null for its baud, while an unfinished
    // SetConfig still writes the baud it was given.
    writeReturned(writer, exchange, [&] { writer.integer(value); },
                  exchange.entry == LibraryCall::GetConfig);
}

// A null is not refused here, because the code that would justify it may come later on the line,
// as it does after "version" and "baud". The key is kept instead, and readExchange refuses it if
// the code turns out to be a number.
template<typename Read>
void readReturned(JsonCursor &cursor, ReadExchange &exchange, Read read)
{
    if (!cursor.null())
        read();
    else if (!exchange.nullReturned)
        exchange.nullReturned = std::string(cursor.key());
}

// A send the library wrote no reply to has none of a reply's values: each
// is null, as the run's line writes a unit that was not given. A null read
// back marks the send so.
template<typename Write>
void writeReplyValue(JsonLineWriter &writer, const Exchange &exchange, Write write)
{
    if (exchange.replyWritten)
        write();
    else
        writer.null();
}

// One null is enough: no reader sets replyWritten back to true, so a null "status" marks the send
// even where "reply" held its cells.
template<typename Read>
void readReplyValue(JsonCursor &cursor, ReadExchange &exchange, Read read)
{
    if (cursor.null())
        exchange.replyWritten = false;
    else
        read();
}

// Which calls' lines carry which fields. exchangeLine chooses by the exchange's own call,
// readExchange by the call it read from the line.
constexpr CallSet VersionCall{Call::Version};
constexpr CallSet LineCalls{Call::SetConfig, Call::GetConfig};
constexpr CallSet SendCall{Call::Send};

using ExchangeField = Field<ExchangeSource, ReadExchange>;

// Whether the step measures anything of its call: its exchanges then say
// what they measured, by the measurements' names.
bool measures(const Step &step)
{
    // Both must hold: the step gives the key a measurement, and the key applies to the step's
    // call. A measurement under a key of some other call does not count.
    for (std::size_t key = 0; key < ExpectationKeyCount; ++key)
        if (step.expect.measurement(key) && ExpectationKeys[key].calls.has(step.call))
            return true;
    return false;
}

// Walks what the exchange measured and takes each name from the step by the same key. The step's
// measurement is dereferenced untested, so an exchange must be written with the step it was
// measured by.
void writeMeasured(JsonLineWriter &writer, const ExchangeSource &source)
{
    writer.startObject();
    for (const Exchange::Measured &measured : source.exchange.measured) {
        const ExpectationKey &key = ExpectationKeys[measured.key];
        writer.key(measurementName(key, *source.step.expect.measurement(measured.key)));
        writer.number(measured.value.value);
    }
    writer.endObject();
}

// An entry holds its key, its writer and its reader, then, where it needs them, the calls it is
// for and a condition on the exchange. A null reader marks a value that is not taken from the
// line: the step's name and part belong to the step, and the verdict follows from the exchange
// itself.
constexpr ExchangeField ExchangeFields[] = {
    {"type", [](JsonLineWriter &w, const ExchangeSource &) { w.text("exchange"); }, nullptr},
    {"step",
     [](JsonLineWriter &w, const ExchangeSource &s) { w.integer(uint64_t(s.exchange.step)); },
     [](JsonCursor &c, ReadExchange &e) { e.step = c.integer<std::size_t>(); }},
    {"step_name", [](JsonLineWriter &w, const ExchangeSource &s) { w.text(s.step.name); },
     nullptr},
    {"part", [](JsonLineWriter &w, const ExchangeSource &s) { w.text(partKind(s.step.part).name); },
     nullptr},
    {"exchange", [](JsonLineWriter &w, const ExchangeSource &s) { w.integer(s.exchange.index); },
     [](JsonCursor &c, ReadExchange &e) { e.index = c.integer<uint64_t>(); }},
    // A log of an earlier release has none: each step was tried once.
    {"attempt", [](JsonLineWriter &w, const ExchangeSource &s) { w.integer(s.exchange.attempt); },
     [](JsonCursor &c, ReadExchange &e) { e.attempt = c.integer<uint64_t>(); }, EveryLibraryCall,
     [](const ExchangeSource &) { return true; }},
    {"call",
     [](JsonLineWriter &w, const ExchangeSource &s) { w.text(callName(s.exchange.call)); },
     [](JsonCursor &c, ReadExchange &e) { e.call = readCall(c); }},
    {"time", [](JsonLineWriter &w, const ExchangeSource &s) { w.moment(s.exchange.startedAt); },
     [](JsonCursor &c, ReadExchange &e) { e.startedAt = readTime(c); }},
    {"handle", [](JsonLineWriter &w, const ExchangeSource &s) { w.integer(s.exchange.handle); },
     [](JsonCursor &c, ReadExchange &e) { e.handle = c.integer<uint32_t>(); }},
    {"version",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         writeReturned(w, s.exchange, [&] { w.integer(s.exchange.version); });
     },
     [](JsonCursor &c, ReadExchange &e) {
         readReturned(c, e, [&] { e.version = c.integer<uint32_t>(); });
     },
     VersionCall},
    {"shown_version",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         writeReturned(w, s.exchange, [&] { w.text(s.exchange.shownVersion); });
     },
     [](JsonCursor &c, ReadExchange &e) { readReturned(c, e, [&] { e.shownVersion = c.text(); }); },
     VersionCall},
    {"baud",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         writeLineParameter(w, s.exchange, s.exchange.parameters.baud);
     },
     [](JsonCursor &c, ReadExchange &e) {
         readReturned(c, e, [&] { e.parameters.baud = c.integer<uint32_t>(); });
     },
     LineCalls},
    {"timeout",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         writeLineParameter(w, s.exchange, s.exchange.parameters.timeout);
     },
     [](JsonCursor &c, ReadExchange &e) {
         readReturned(c, e, [&] { e.parameters.timeout = c.integer<uint32_t>(); });
     },
     LineCalls},
    {"repetitions",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         writeLineParameter(w, s.exchange, s.exchange.parameters.repetitions);
     },
     [](JsonCursor &c, ReadExchange &e) {
         readReturned(c, e, [&] { e.parameters.repetitions = c.integer<uint32_t>(); });
     },
     LineCalls},
    {"sent", [](JsonLineWriter &w, const ExchangeSource &s) { writeCells(w, s.exchange.sent); },
     [](JsonCursor &c, ReadExchange &e) { readCells(c, e.sent); }, SendCall},
    {"code",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         writeReturned(w, s.exchange, [&] { w.integer(s.exchange.code); });
     },
     [](JsonCursor &c, ReadExchange &e) {
         // Not by readReturned, as the other fields are: this null is the one the others are
         // judged by, so it has a flag of its own.
         if (c.null())
             e.codeNull = true;
         else
             e.code = c.integer<uint32_t>();
     }},
    {"code_text",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         writeReturned(w, s.exchange, [&] { w.text(s.exchange.errorText); });
     },
     [](JsonCursor &c, ReadExchange &e) { readReturned(c, e, [&] { e.errorText = c.text(); }); }},
    // Only on the line of an unfinished exchange.
    {"library_failure",
     [](JsonLineWriter &w, const ExchangeSource &s) { w.text(*s.exchange.libraryFailure); },
     [](JsonCursor &c, ReadExchange &e) { e.libraryFailure = std::string(c.text()); },
     EveryLibraryCall, [](const ExchangeSource &s) { return !s.exchange.finished(); }},
    {"reply",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         writeReplyValue(w, s.exchange, [&] { writeCells(w, s.exchange.reply); });
     },
     [](JsonCursor &c, ReadExchange &e) { readReplyValue(c, e, [&] { readCells(c, e.reply); }); },
     SendCall},
    {"status",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         // This and the fields up to "shown" ask the same replyWritten as "reply" does, so on a
         // written line they are null together or not at all.
         writeReplyValue(w, s.exchange, [&] { w.integer(s.exchange.statusRegister); });
     },
     [](JsonCursor &c, ReadExchange &e) {
         readReplyValue(c, e, [&] { e.statusRegister = c.integer<uint32_t>(); });
     },
     SendCall},
    {"rx_status",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         writeReplyValue(w, s.exchange, [&] { w.integer(s.exchange.rxStatus); });
     },
     [](JsonCursor &c, ReadExchange &e) {
         readReplyValue(c, e, [&] { e.rxStatus = c.integer<uint32_t>(); });
     },
     SendCall},
    {"rx_status_text",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         writeReplyValue(w, s.exchange, [&] { w.text(s.exchange.rxStatusText); });
     },
     [](JsonCursor &c, ReadExchange &e) {
         readReplyValue(c, e, [&] { e.rxStatusText = c.text(); });
     },
     SendCall},
    {"shown",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         // The object as a whole is one value of the reply: a send without a reply has null in its
         // place, not an object of four nulls.
         writeReplyValue(w, s.exchange, [&] {
             const ShownReply &shown = s.exchange.shown;
             w.startObject();
             // The reader below lists the same four pairs and expects four: a text added here must
             // be added there, and to its count.
             for (auto [key, text] :
                  {std::pair{"decimals", &shown.decimals}, std::pair{"dword", &shown.dword},
                   std::pair{"real", &shown.real}, std::pair{"string", &shown.characters}}) {
                 w.plainKey(key);
                 w.text(*text);
             }
             w.endObject();
         });
     },
     [](JsonCursor &c, ReadExchange &e) {
         readReplyValue(c, e, [&] {
             ShownReply &shown = e.shown;
             int read = 0;
             c.object([&](std::string_view key) {
                 for (auto [name, text] :
                      {std::pair{"decimals", &shown.decimals}, std::pair{"dword", &shown.dword},
                       std::pair{"real", &shown.real}, std::pair{"string", &shown.characters}})
                     if (key == name) {
                         *text = c.text();
                         ++read;
                         return;
                     }
                 // Reached only by a key that is none of the four, since a match returns from the
                 // lambda above. Its value is passed over, so an object that holds more than these
                 // texts can still be read.
                 c.skip();
             });
             if (read != 4)
                 throw std::invalid_argument("\"shown\" needs decimals, dword, real and string");
         });
     },
     SendCall},
    {"missed_beats",
     [](JsonLineWriter &w, const ExchangeSource &s) { w.integer(s.exchange.missedBeats); },
     [](JsonCursor &c, ReadExchange &e) { e.missedBeats = c.integer<uint64_t>(); }, SendCall},
    {"call_ms",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         w.number(callMilliseconds(s.exchange.callTime));
     },
     [](JsonCursor &c, ReadExchange &e) { e.callTime = readMilliseconds(c); }},
    // The replay measures the exchange again from what the line holds.
    {"measured", writeMeasured, nullptr, EveryLibraryCall,
     [](const ExchangeSource &s) { return measures(s.step); }},
    {"verdict",
     [](JsonLineWriter &w, const ExchangeSource &s) {
         // Whether the call finished is asked first: an exchange the library did not finish is an
         // error, whatever passed() says of it.
         w.text(verdictName(!s.exchange.finished() ? Verdict::Error
                            : s.exchange.passed()   ? Verdict::Pass
                                                    : Verdict::Fail));
     },
     nullptr},
    {"reasons",
     [](JsonLineWriter &w, const ExchangeSource &s) { writeTexts(w, s.exchange.failures); },
     [](JsonCursor &c, ReadExchange &e) { readTexts(c, e.failures); }},
};
} // namespace

// The call picks the fields: a send's line has "sent" and "reply" but no "baud". The result is a
// view that owns no text, so it must be used or copied while the writer still holds the line.
std::string_view exchangeLine(JsonLineWriter &writer, const Step &step, const Exchange &exchange)
{
    writer.begin();
    writeFields(writer, ExchangeFields, ExchangeSource{step, exchange}, exchange.call);
    return writer.end();
}

// The fields come first and the demand for them second, because which ones a line needs depends on
// the call it names. A line whose values contradict each other throws std::invalid_argument.
Exchange readExchange(const JsonLine &line)
{
    ReadExchange exchange;
    JsonCursor cursor = line.cursor();
    const Read read = readFields(cursor, ExchangeFields, exchange);
    requireFields(ExchangeFields, read, exchange.call);
    // Must stay ahead of the lookup of the library's entry below, which is dereferenced untested.
    if (exchange.call == Call::Wait)
        throw std::invalid_argument("\"call\" wait makes no exchange");
    if (exchange.index == 0)
        throw std::invalid_argument("\"exchange\" 0 is none of its step's: they count from 1");
    if (exchange.attempt == 0)
        throw std::invalid_argument("\"attempt\" 0 is none of its step's: they count from 1");
    // The line has no field for the entry: it follows from the call.
    exchange.entry = *callKind(exchange.call).library;
    // A null code and a library failure go together. This check refuses the null alone, the next
    // one a failure beside a number, even beside 0.
    if (exchange.codeNull && !exchange.libraryFailure)
        throw std::invalid_argument("\"code\" is null, and \"library_failure\" is missing");
    if (exchange.libraryFailure && !exchange.codeNull)
        throw std::invalid_argument("\"library_failure\" is for a call without a code: "
                                    "\"code\" must be null");
    // Here the nulls noted along the way are settled: "version" null beside a "code" of 0 is
    // refused, and the message names the first such key.
    if (exchange.nullReturned && !exchange.codeNull)
        throw std::invalid_argument("\"" + *exchange.nullReturned
                                    + "\" is null only for a call without a code");
    if (exchange.libraryFailure)
        leaveUnfinished(exchange, *exchange.libraryFailure);
    // Returned as a plain Exchange: the notes on nulls served the checks above and are left
    // behind.
    return exchange;
}
} // namespace JsonLines
