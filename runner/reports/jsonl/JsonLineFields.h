#pragma once

#include "CallKinds.h"
#include "JsonCursor.h"
#include "JsonLineWriter.h"
#include "LocalTimeText.h"
#include "RunResults.h"
#include "Sequence.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What the log's lines are made of: each line a table of fields, written
// and read by the same rows, and the values more than one line holds.
namespace JsonLines {

// One field of a line: its key, how its value is written from what the
// line is made of, and read into what the replay needs; none where the
// replay needs it not (a step's name on each exchange). CALLS: for an
// exchange or a step of the run line, the calls whose lines hold it.
// WRITTEN: for a field that only some lines hold (what became of a library
// that failed), whether this one does; a line without it is read as ever.
template<typename Source, typename Target>
struct Field
{
    std::string_view key;
    void (*write)(JsonLineWriter &, const Source &);
    void (*read)(JsonCursor &, Target &);
    CallSet calls = EveryLibraryCall;
    bool (*written)(const Source &) = nullptr;
};

// Every field, or for an exchange's line, those of its CALL.
template<typename Source, typename Target, std::size_t Count>
void writeFields(JsonLineWriter &writer, const Field<Source, Target> (&fields)[Count],
                 const Source &source, std::optional<Call> call = std::nullopt)
{
    for (const auto &field : fields)
        if ((!call || field.calls.has(*call)) && (!field.written || field.written(source))) {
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
    static_assert(Count <= 64, "a bit for each field");
    Read read = 0;
    std::size_t next = 0;
    cursor.object([&](std::string_view key) {
        for (std::size_t tried = 0; tried < Count; ++tried) {
            const std::size_t i = (next + tried) % Count;
            if (fields[i].key == key) {
                next = i + 1;
                if (!fields[i].read)
                    break;
                fields[i].read(cursor, target);
                read |= Read(1) << i;
                return;
            }
        }
        cursor.skip();
    });
    return read;
}

// Each field that every line holds (for an exchange's, of its CALL) and the
// replay reads must have been READ.
template<typename Source, typename Target, std::size_t Count>
void requireFields(const Field<Source, Target> (&fields)[Count], Read read,
                   std::optional<Call> call = std::nullopt)
{
    for (std::size_t i = 0; i < Count; ++i)
        if (fields[i].read && !fields[i].written && (!call || fields[i].calls.has(*call))
            && !(read >> i & 1))
            throw std::invalid_argument("\"" + std::string(fields[i].key) + "\" is missing");
}

// A call's time logged in milliseconds, and a duration logged in seconds,
// read back to the thousandth; out of range beyond a billion.
std::chrono::nanoseconds readMilliseconds(JsonCursor &cursor);
std::chrono::nanoseconds readSeconds(JsonCursor &cursor);
// A moment as the runner writes it, with the offset its clock showed.
LocalTime readLocalTime(JsonCursor &cursor);
std::chrono::system_clock::time_point readTime(JsonCursor &cursor);
void writeTexts(JsonLineWriter &writer, const std::vector<std::string> &texts);
void readTexts(JsonCursor &cursor, std::vector<std::string> &texts);
// Each parameter by its name: a text, an integer or a float.
void writeParameters(JsonLineWriter &writer, const std::vector<Parameter> &parameters);
void readParameters(JsonCursor &cursor, std::vector<Parameter> &parameters);
void writeTextOrNull(JsonLineWriter &writer, const std::optional<std::string> &text);
std::optional<std::string> readTextOrNull(JsonCursor &cursor);
Call readCall(JsonCursor &cursor);
Part readPart(JsonCursor &cursor);
Verdict readVerdict(JsonCursor &cursor);

} // namespace JsonLines
