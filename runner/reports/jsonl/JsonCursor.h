#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A line of JSON read in order, value by value, into the objects its reader
// fills: rapidjson's reader finds its tokens (checking its syntax and taking
// escapes apart in the line's own bytes), and the cursor walks them, checking
// each text it reads as UTF-8. No tree is built; a line's tokens and bytes are kept in room
// that the next line reuses. Numbers are read from their text, an integer
// into its type within its range and a double to its nearest value.

struct JsonToken
{
    enum class Kind : uint8_t
    {
        Null, False, True, Number, String, Key, StartObject, EndObject, StartArray, EndArray
    };
    Kind kind;
    uint32_t size;
    const char *data;   // the number's or the text's bytes

    std::string_view view() const { return {data, size}; }
};

// Every problem is thrown as std::invalid_argument naming the member: "\"handle\" must be ...".
class JsonCursor
{
public:
    explicit JsonCursor(std::span<const JsonToken> tokens) : m_tokens(tokens) {}

    // The object at the cursor: each member's key is told to EACH, which
    // reads the member's value or skips it.
    template<typename Each>
    void object(Each each)
    {
        take(JsonToken::Kind::StartObject, "an object");
        const std::string_view outer = m_key;
        while (peek().kind == JsonToken::Kind::Key) {
            m_key = m_tokens[m_at++].view();
            each(m_key);
        }
        ++m_at;
        m_key = outer;
    }
    // The array at the cursor: EACH reads each of its values.
    template<typename Each>
    void array(Each each)
    {
        take(JsonToken::Kind::StartArray, "an array");
        while (peek().kind != JsonToken::Kind::EndArray)
            each();
        ++m_at;
    }

    // What the next value is.
    JsonToken::Kind next() const { return peek().kind; }
    // Whether the next value is a number written without a fraction or an exponent.
    bool nextIsInteger() const
    {
        return peek().kind == JsonToken::Kind::Number
               && peek().view().find_first_of(".eE") == std::string_view::npos;
    }

    // A string, which must be valid UTF-8.
    std::string_view text();
    double number();
    bool boolean();
    // Whether the value is null, which is then taken.
    bool null();
    void skip();

    template<std::integral Integer>
    Integer integer()
    {
        const std::string_view digits = take(JsonToken::Kind::Number, "an integer").view();
        Integer value{};
        const char *const last = digits.data() + digits.size();
        const auto [end, error] = std::from_chars(digits.data(), last, value);
        if (error != std::errc() || end != last)
            refuse(std::numeric_limits<Integer>::max() == std::numeric_limits<uint64_t>::max()
                       ? std::string("an integer, 0 or more")
                       : "an integer from " + std::to_string(std::numeric_limits<Integer>::min())
                             + " to " + std::to_string(std::numeric_limits<Integer>::max()));
        return value;
    }

    // The key of the member read, for the messages of its reader; a key
    // that is kept must be checked as UTF-8 with validKey().
    std::string_view key() const { return m_key; }
    std::string_view validKey() const;
    [[noreturn]] void refuse(const std::string &what) const;

private:
    const JsonToken &peek() const { return m_tokens[m_at]; }
    const JsonToken &take(JsonToken::Kind kind, const char *what);

    std::span<const JsonToken> m_tokens;
    std::size_t m_at = 0;
    std::string_view m_key;
};

// Which numbers a text may hold: JSON's own, or also NaN, Infinity and
// -Infinity, as JsonLineWriter::exactNumber() writes them.
enum class JsonNumbers { Finite, AlsoNonFinite };

// The tokens of one line, and the line's bytes they point into.
class JsonLine
{
public:
    // Throws std::invalid_argument saying where TEXT is not one JSON value.
    void parse(std::string_view text, JsonNumbers numbers = JsonNumbers::Finite);
    JsonCursor cursor() const { return JsonCursor(m_tokens); }
    const std::vector<JsonToken> &tokens() const { return m_tokens; }

private:
    std::string m_text;
    std::vector<JsonToken> m_tokens;
};
