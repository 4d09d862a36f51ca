/*
 * Builds one line of JSON as text in a reused buffer, appending at m_used. A line goes from
 * begin() through its keys and values to end(). Commas come from one flag, m_afterValue: a
 * finished value sets it, a key or an opening bracket clears it, and the next key or value puts a
 * comma first if it is set. The caller must follow each key with one value and match each start
 * with its end.
 */
#include "JsonLineWriter.h"

#include "LocalTimeText.h"
#include "Utf8Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// What a byte of a text is written as: itself (0), its short escape, or
// 'u' for "\u00XX".
constexpr auto Escapes = [] {
    struct Table
    {
        char of[256] = {};
    } table;
    for (int c = 0; c < 0x20; ++c)
        table.of[c] = 'u';
    // These replace the 'u' that the loop gave the control bytes among them, so they must come
    // after it.
    table.of['\b'] = 'b';
    table.of['\f'] = 'f';
    table.of['\n'] = 'n';
    table.of['\r'] = 'r';
    table.of['\t'] = 't';
    table.of['"'] = '"';
    table.of['\\'] = '\\';
    return table;
}();

// Whether any of the eight bytes of WORD needs a look of its own: a control
// character, a quote, a backslash or a byte of a sequence beyond ASCII. A
// byte above one that does may be taken for one as well, which only costs
// a look.
bool anyNeedsALook(uint64_t word)
{
    // In anyZero a zero byte less one becomes 0xFF, whose top bit marks it; XOR with a repeated
    // quote or backslash turns that character into zero. For controls, 0x1F - 0x20 gives 0xFF and
    // is caught, while 0x41 - 0x20 gives 0x21 and is not.
    constexpr uint64_t Ones = 0x0101010101010101, Highs = 0x8080808080808080;
    const auto anyZero = [&](uint64_t v) { return (v - Ones) & ~v & Highs; };
    const uint64_t controls = (word - 0x20 * Ones) & ~word & Highs;
    return ((word & Highs) | controls | anyZero(word ^ ('"' * Ones))
            | anyZero(word ^ ('\\' * Ones)))
           != 0;
}

} // namespace

void JsonLineWriter::begin()
{
    // The buffer keeps its size. The brace is put directly, since startObject() would write a
    // comma first if the last line left m_afterValue set.
    m_used = 0;
    put('{');
    m_afterValue = false;
}

std::string_view JsonLineWriter::end()
{
    put("}\n");
    return {m_buffer.data(), m_used};
}

void JsonLineWriter::grow(std::size_t size)
{
    // The string's size is the room there is, and m_used the line's length. Resizing may move the
    // bytes, so a pointer from an earlier room() must not be used after this.
    m_buffer.resize(std::max(2 * m_buffer.size(), m_used + size + 4096));
}

void JsonLineWriter::put(std::string_view bytes)
{
    char *at = room(bytes.size());
    std::memcpy(at, bytes.data(), bytes.size());
    written(at + bytes.size());
}

void JsonLineWriter::beforeValue()
{
    if (m_afterValue)
        put(',');
    m_afterValue = true;
}

// Written into room for its worst case, every byte escaped in six; eight
// bytes at a time while none of them needs a look.
void JsonLineWriter::quoted(std::string_view text)
{
    constexpr std::string_view Replacement = "\xEF\xBF\xBD";
    constexpr std::string_view Digits = "0123456789abcdef";
    // A text of 10 bytes gets 62. Asking once for the worst case lets the loop write through out
    // with no further checks.
    char *out = room(2 + 6 * text.size());
    *out++ = '"';
    std::size_t at = 0;
    while (at < text.size()) {
        uint64_t word;
        if (text.size() - at >= sizeof word) {
            std::memcpy(&word, text.data() + at, sizeof word);
            if (!anyNeedsALook(word)) {
                std::memcpy(out, &word, sizeof word);
                out += sizeof word;
                at += sizeof word;
                continue;
            }
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        // Two bytes, as most letters with diacritics are.
        if (byte >= 0xC2 && byte <= 0xDF && at + 1 < text.size()
            && (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80) {
            *out++ = text[at++];
            *out++ = text[at++];
            continue;
        }
        if (byte >= 0x80) {
            // A part that is not whole becomes one U+FFFD. The position moves on by the part's
            // length, which must be at least 1 for the loop to end.
            const Utf8Part part = utf8PartAt(text, at);
            if (part.whole)
                out = std::copy_n(text.data() + at, part.length, out);
            else
                out = std::copy(Replacement.begin(), Replacement.end(), out);
            at += part.length;
            continue;
        }
        ++at;
        const char escape = Escapes.of[byte];
        if (!escape) {
            *out++ = char(byte);
            continue;
        }
        *out++ = '\\';
        *out++ = escape;
        if (escape == 'u') {
            *out++ = '0';
            *out++ = '0';
            *out++ = Digits[byte >> 4];
            *out++ = Digits[byte & 0xF];
        }
    }
    *out++ = '"';
    written(out);
}

void JsonLineWriter::key(std::string_view name)
{
    beforeValue();
    quoted(name);
    put(':');
    m_afterValue = false;
}

void JsonLineWriter::plainKey(std::string_view name)
{
    // The four are the comma, two quotes and the colon, so one check of the room covers the whole
    // key.
    char *out = room(name.size() + 4);
    if (m_afterValue)
        *out++ = ',';
    *out++ = '"';
    std::memcpy(out, name.data(), name.size());
    out += name.size();
    *out++ = '"';
    *out++ = ':';
    written(out);
    m_afterValue = false;
}

void JsonLineWriter::text(std::string_view value)
{
    beforeValue();
    quoted(value);
}

void JsonLineWriter::number(double value)
{
    if (!std::isfinite(value))
        return null();
    beforeValue();
    // Stopping to_chars at 29 leaves place for ".0" within the 32. The value 3 is printed as "3"
    // and becomes "3.0", which JsonCursor::nextIsInteger() tells from an integer.
    char *at = room(32);
    char *end = std::to_chars(at, at + 29, value).ptr;
    if (std::find_if(at, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
        *end++ = '.';
        *end++ = '0';
    }
    written(end);
}

void JsonLineWriter::exactNumber(double value)
{
    if (std::isfinite(value))
        return number(value);
    beforeValue();
    // NaN is tested first: it is not below zero, and would otherwise come out as Infinity.
    put(std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity");
}

void JsonLineWriter::integer(uint64_t value)
{
    beforeValue();
    // The largest uint64_t has 20 digits, so to_chars cannot run out of room.
    char *at = room(24);
    written(std::to_chars(at, at + 24, value).ptr);
}

void JsonLineWriter::integer(int64_t value)
{
    beforeValue();
    char *at = room(24);
    written(std::to_chars(at, at + 24, value).ptr);
}

void JsonLineWriter::boolean(bool value)
{
    beforeValue();
    put(value ? "true" : "false");
}

void JsonLineWriter::null()
{
    beforeValue();
    put("null");
}

void JsonLineWriter::moment(std::chrono::system_clock::time_point value)
{
    using namespace std::chrono;
    // Only a new second is formatted in full. m_second starts at the clock's minimum, so that the
    // first moment comes this way, and the kept text serves later lines too, as begin() leaves it
    // alone.
    if (floor<seconds>(value) != m_second) {
        m_second = floor<seconds>(value);
        m_momentText = iso8601Text(localTime(value));
    } else {
        // "2026-12-15T14:40:01.123+01:00": the milliseconds before the offset.
        const std::size_t at = m_momentText.size() - 9;
        // Rounding down keeps this from 0 to 999, even before 1970. With 29 characters the digits
        // start at index 20, and 45 is written there as 0, 4, 5.
        const auto thousandths = (floor<milliseconds>(value) - m_second).count();
        m_momentText[at] = char('0' + thousandths / 100);
        m_momentText[at + 1] = char('0' + thousandths / 10 % 10);
        m_momentText[at + 2] = char('0' + thousandths % 10);
    }
    text(m_momentText);
}

void JsonLineWriter::startObject()
{
    beforeValue();
    put('{');
    m_afterValue = false;
}

void JsonLineWriter::endObject()
{
    put('}');
    // Set even after an empty object, which is a value like any other to what follows it.
    m_afterValue = true;
}

void JsonLineWriter::startArray()
{
    beforeValue();
    put('[');
    m_afterValue = false;
}

void JsonLineWriter::endArray()
{
    put(']');
    m_afterValue = true;
}
