#include "JsonCursor.h"

#include "Utf8Text.h"

// The reader scans strings sixteen bytes at a time where the processor can.
#if defined(__SSE2__)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <cctype>

namespace {

// No line the runner writes nests deeper than a few levels; the reader
// takes a little stack for each, and is stopped here long before it runs out.
constexpr std::size_t DeepestNesting = 64;

// Each event of rapidjson's reader as a token. Numbers arrive as their
// text, strings and keys in the line's own bytes.
class Tokens : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Tokens>
{
public:
    explicit Tokens(std::vector<JsonToken> &tokens) : m_tokens(tokens) {}

    bool tooDeep() const { return m_depth > DeepestNesting; }

    bool Null() { return add(JsonToken::Kind::Null); }
    bool Bool(bool value) { return add(value ? JsonToken::Kind::True : JsonToken::Kind::False); }
    bool RawNumber(const char *text, rapidjson::SizeType size, bool)
    {
        return add(JsonToken::Kind::Number, text, size);
    }
    bool String(const char *text, rapidjson::SizeType size, bool)
    {
        return add(JsonToken::Kind::String, text, size);
    }
    bool Key(const char *text, rapidjson::SizeType size, bool)
    {
        return add(JsonToken::Kind::Key, text, size);
    }
    bool StartObject() { return deeper() && add(JsonToken::Kind::StartObject); }
    bool EndObject(rapidjson::SizeType)
    {
        --m_depth;
        return add(JsonToken::Kind::EndObject);
    }
    bool StartArray() { return deeper() && add(JsonToken::Kind::StartArray); }
    bool EndArray(rapidjson::SizeType)
    {
        --m_depth;
        return add(JsonToken::Kind::EndArray);
    }

private:
    bool add(JsonToken::Kind kind, const char *text = nullptr, rapidjson::SizeType size = 0)
    {
        m_tokens.push_back({kind, size, text});
        return true;
    }

    bool deeper() { return ++m_depth <= DeepestNesting; }

    std::vector<JsonToken> &m_tokens;
    std::size_t m_depth = 0;
};

constexpr std::size_t ScanPadding = 16;

// In place, so that a string needs no room of its own. The texts read are
// checked as UTF-8 when they are read, the others not at all.
constexpr unsigned ParseFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;

} // namespace

void JsonLine::parse(std::string_view text, JsonNumbers numbers)
{
    // The reader ends the text at a zero byte, which JSON has nowhere.
    if (const auto zero = text.find('\0'); zero != std::string_view::npos)
        throw std::invalid_argument("cannot be read as JSON at byte " + std::to_string(zero + 1)
                                    + ": a zero byte");
    // Sixteen bytes at a time are read from sixteen-byte boundaries, up to
    // fifteen beyond the end: they are the line's own.
    m_text.assign(text);
    m_text.append(ScanPadding, '\0');
    m_tokens.clear();
    Tokens tokens(m_tokens);
    rapidjson::InsituStringStream stream(m_text.data());
    rapidjson::Reader reader;
    const rapidjson::ParseResult parsed
        = numbers == JsonNumbers::AlsoNonFinite
              ? reader.Parse<ParseFlags | rapidjson::kParseNanAndInfFlag>(stream, tokens)
              : reader.Parse<ParseFlags>(stream, tokens);
    if (tokens.tooDeep())
        throw std::invalid_argument("not a line the runner writes: nested deeper than "
                                    + std::to_string(DeepestNesting) + " levels");
    if (parsed.IsError()) {
        // The parser's sentences end in a full stop; the message goes on.
        std::string reason = rapidjson::GetParseError_En(parsed.Code());
        if (reason.ends_with('.'))
            reason.pop_back();
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
        throw std::invalid_argument("cannot be read as JSON at byte "
                                    + std::to_string(parsed.Offset() + 1) + ": " + reason);
    }
}

std::string_view JsonCursor::text()
{
    const std::string_view text = take(JsonToken::Kind::String, "a string").view();
    if (!isValidUtf8(text))
        refuse("valid UTF-8");
    return text;
}

std::string_view JsonCursor::validKey() const
{
    if (!isValidUtf8(m_key))
        throw std::invalid_argument("a key must be valid UTF-8");
    return m_key;
}

double JsonCursor::number()
{
    const std::string_view digits = take(JsonToken::Kind::Number, "a number").view();
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        refuse("a number a double holds");
    return value;
}

bool JsonCursor::boolean()
{
    if (peek().kind == JsonToken::Kind::True || peek().kind == JsonToken::Kind::False)
        return m_tokens[m_at++].kind == JsonToken::Kind::True;
    refuse("true or false");
}

bool JsonCursor::null()
{
    if (peek().kind != JsonToken::Kind::Null)
        return false;
    ++m_at;
    return true;
}

void JsonCursor::skip()
{
    std::size_t depth = 0;
    do {
        switch (m_tokens[m_at++].kind) {
        case JsonToken::Kind::StartObject:
        case JsonToken::Kind::StartArray: ++depth; break;
        case JsonToken::Kind::EndObject:
        case JsonToken::Kind::EndArray: --depth; break;
        case JsonToken::Kind::Key:
        case JsonToken::Kind::Null:
        case JsonToken::Kind::False:
        case JsonToken::Kind::True:
        case JsonToken::Kind::Number:
        case JsonToken::Kind::String: break;
        }
    } while (depth > 0);
}

void JsonCursor::refuse(const std::string &what) const
{
    if (m_key.empty())
        throw std::invalid_argument("a line must be " + what);
    throw std::invalid_argument("\"" + std::string(m_key) + "\" must be " + what);
}

const JsonToken &JsonCursor::take(JsonToken::Kind kind, const char *what)
{
    if (peek().kind != kind)
        refuse(what);
    return m_tokens[m_at++];
}
