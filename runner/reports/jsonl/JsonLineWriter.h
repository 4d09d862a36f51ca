#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// One JSON object a line, written value by value into room that is kept
// from one line to the next, so that a line costs no tree and no
// allocation: the exchange's line is written at every call. Texts that are
// not valid UTF-8 are written with U+FFFD in place of what is not, control
// characters escaped as JSON's shortest escapes or "\u001f"; a double in the
// fewest digits that read back as the same double, with a point or an
// exponent, so that a reader keeps it a float.
class JsonLineWriter
{
public:
    // Starts a line: its object is open.
    void begin();
    // Closes the line's object; the line with its LF, valid until begin().
    std::string_view end();

    void key(std::string_view name);
    // A name of the program's own, which holds nothing to escape: written
    // as it is, as each line's many keys are.
    void plainKey(std::string_view name);
    void text(std::string_view value);
    void number(double value);      // null where it is not finite, as JSON has no such number
    // As number(), but one that is not finite written as NaN, Infinity or
    // -Infinity, which JSON has not: for a document of the runner's own
    // that must keep every double as it was, read by JsonLine::parse with
    // JsonNumbers::AlsoNonFinite.
    void exactNumber(double value);
    void integer(uint64_t value);
    void integer(int64_t value);
    void integer(uint32_t value) { integer(uint64_t(value)); }
    void boolean(bool value);
    void null();
    // The moment as this computer's wall clock showed it, in ISO 8601 with
    // milliseconds and the offset: "2026-12-15T14:40:01.123+01:00".
    void moment(std::chrono::system_clock::time_point value);
    void startObject();
    void endObject();
    void startArray();
    void endArray();

private:
    // The comma before a member or an element that follows another.
    void beforeValue();
    void quoted(std::string_view text);
    // Room for SIZE more bytes at the line's end, which the caller fills and
    // then counts with written().
    char *room(std::size_t size)
    {
        if (m_buffer.size() - m_used < size)
            grow(size);
        return m_buffer.data() + m_used;
    }
    void grow(std::size_t size);
    void written(const char *end) { m_used = std::size_t(end - m_buffer.data()); }
    void put(char byte) { *room(1) = byte, ++m_used; }
    void put(std::string_view bytes);

    std::string m_buffer;      // the line in its first m_used bytes
    std::size_t m_used = 0;
    bool m_afterValue = false;
    // The last moment's second and its text: the many exchanges of a second
    // differ only in their milliseconds.
    std::chrono::sys_seconds m_second{std::chrono::sys_seconds::min()};
    std::string m_momentText;
};
