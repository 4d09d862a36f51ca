/*
 * Turns members of a log line into the program's values and back, for the values that several
 * kinds of line share. A reader takes one value from the cursor, checks its range or looks its
 * name up, and throws std::invalid_argument where it does not fit. Reading moves the cursor on, so
 * values are taken once and in the line's order. Texts that are kept are copied into std::string,
 * since the cursor's views point into bytes that the next JsonLine::parse overwrites. typeOf works
 * on the tokens directly and moves no cursor.
 */
#include "JsonLineFields.h"

#include <cmath>

namespace JsonLines {

using std::chrono::microseconds;
using std::chrono::milliseconds;

namespace {

// A duration read back, in its unit's thousandths. Any log a run wrote lies
// far within a billion of its units; beyond that, times would overflow the
// clock's arithmetic.
int64_t readThousandths(JsonCursor &cursor)
{
    const double value = cursor.number();
    // Written as a negation so that a NaN, which fails both comparisons, is refused too.
    if (!(value >= 0 && value <= 1e9))
        throw std::invalid_argument("\"" + std::string(cursor.key()) + "\" is out of range");
    // 12.3456 becomes 12346 thousandths. The upper limit gives 1e12, which as milliseconds is 1e18
    // nanoseconds and still fits 64 bits.
    return std::llround(value * 1000.0);
}

} // namespace

std::chrono::nanoseconds readMilliseconds(JsonCursor &cursor)
{
    return microseconds(readThousandths(cursor));
}

std::chrono::nanoseconds readSeconds(JsonCursor &cursor)
{
    return milliseconds(readThousandths(cursor));
}

// The system clock counts nanoseconds and reaches the year 2262; a run's
// times, and its duration after them, lie well within.
LocalTime readLocalTime(JsonCursor &cursor)
{
    const auto time = parsedIso8601(cursor.text());
    if (!time)
        throw std::invalid_argument("\"time\" is not a time as the runner writes it");
    if (time->date.year() < std::chrono::year{1970} || time->date.year() > std::chrono::year{2200})
        throw std::invalid_argument("\"time\" is out of range: not a year from 1970 to 2200");
    return *time;
}

std::chrono::system_clock::time_point readTime(JsonCursor &cursor)
{
    return momentOf(readLocalTime(cursor));
}

void writeTexts(JsonLineWriter &writer, const std::vector<std::string> &texts)
{
    writer.startArray();
    for (const std::string &text : texts)
        writer.text(text);
    writer.endArray();
}

void readTexts(JsonCursor &cursor, std::vector<std::string> &texts)
{
    texts.clear();
    cursor.array([&] { texts.emplace_back(cursor.text()); });
}

void writeParameters(JsonLineWriter &writer, const std::vector<Parameter> &parameters)
{
    writer.startObject();
    for (const Parameter &parameter : parameters) {
        // Written with key(), not plainKey(), since a parameter's name may hold characters to
        // escape.
        writer.key(parameter.name);
        if (const auto *text = std::get_if<std::string>(&parameter.value))
            writer.text(*text);
        else if (const auto *integer = std::get_if<int64_t>(&parameter.value))
            writer.integer(*integer);
        else
            writer.number(std::get<double>(parameter.value));
    }
    writer.endObject();
}

void readParameters(JsonCursor &cursor, std::vector<Parameter> &parameters)
{
    parameters.clear();
    cursor.object([&](std::string_view) {
        Parameter parameter{std::string(cursor.validKey()), int64_t(0)};
        // A text is told by its token and an integer by having no point or exponent: 3 is read as
        // int64_t and 3.0 as double, which matches how the writer marks its doubles. What is left
        // goes to number(), which refuses a boolean, null, array or object under the parameter's
        // key.
        if (cursor.next() == JsonToken::Kind::String)
            parameter.value = std::string(cursor.text());
        else if (cursor.nextIsInteger())
            parameter.value = cursor.integer<int64_t>();
        else
            parameter.value = cursor.number();
        parameters.push_back(std::move(parameter));
    });
}

void writeTextOrNull(JsonLineWriter &writer, const std::optional<std::string> &text)
{
    if (text)
        writer.text(*text);
    else
        writer.null();
}

std::optional<std::string> readTextOrNull(JsonCursor &cursor)
{
    // null() moves the cursor only when it finds a null, so otherwise text() still sees the same
    // value. An empty string stays distinct from no text.
    if (cursor.null())
        return std::nullopt;
    return std::string(cursor.text());
}

Call readCall(JsonCursor &cursor)
{
    const std::string_view text = cursor.text();
    for (const CallKind &kind : callKinds())
        if (text == kind.name)
            return kind.call;
    throw std::invalid_argument("\"call\" names no call: \"" + std::string(text) + "\"");
}

Part readPart(JsonCursor &cursor)
{
    const std::string_view text = cursor.text();
    for (const PartKind &kind : PartKinds)
        if (text == kind.name)
            return kind.part;
    throw std::invalid_argument("\"part\" names no part: \"" + std::string(text) + "\"");
}

Verdict readVerdict(JsonCursor &cursor)
{
    const std::string_view text = cursor.text();
    if (const auto verdict = verdictNamed(text))
        return *verdict;
    throw std::invalid_argument("\"verdict\" is no verdict: \"" + std::string(text) + "\"");
}

std::string_view typeOf(const JsonLine &line)
{
    const std::vector<JsonToken> &tokens = line.tokens();
    if (tokens.empty() || tokens.front().kind != JsonToken::Kind::StartObject)
        throw std::invalid_argument("a line must be an object");
    // The line's own members are those at depth 1.
    std::size_t depth = 0;
    // Stops one short of the end so that tokens[i + 1] exists. In {"a":{"type":"x"},"type":"y"}
    // the inner key is met at depth 2 and passed over, and "y" is returned; of two at depth 1 the
    // first wins.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        switch (tokens[i].kind) {
        case JsonToken::Kind::StartObject:
        case JsonToken::Kind::StartArray: ++depth; break;
        case JsonToken::Kind::EndObject:
        case JsonToken::Kind::EndArray: --depth; break;
        case JsonToken::Kind::Key:
            if (depth == 1 && tokens[i].view() == "type") {
                if (tokens[i + 1].kind != JsonToken::Kind::String)
                    throw std::invalid_argument("\"type\" must be a string");
                // A view into the line's bytes, good until that line is parsed again.
                return tokens[i + 1].view();
            }
            break;
        case JsonToken::Kind::Null:
        case JsonToken::Kind::False:
        case JsonToken::Kind::True:
        case JsonToken::Kind::Number:
        case JsonToken::Kind::String: break;
        }
    }
    throw std::invalid_argument("\"type\" is missing");
}
} // namespace JsonLines
