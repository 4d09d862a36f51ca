#include "SpoolJson.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

constexpr std::string_view Format = "morv2744-test run rows";
constexpr int Version = 1;
// The rows nest four levels deep; the reader takes a little stack for each
// level, and is stopped here long before it runs out.
constexpr std::size_t DeepestNesting = 8;

// Written by hand, where rapidjson's writer would do, since its buffer
// offsets a null pointer on its first write, which Clang's sanitizer
// refuses.
void appendText(std::string &json, std::string_view text)
{
    constexpr char Hex[] = "0123456789abcdef";
    json.push_back('"');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json.push_back('\\');
            json.push_back(c);
        } else if (byte < 0x20) {
            json += "\\u00";
            json.push_back(Hex[byte >> 4]);
            json.push_back(Hex[byte & 0xf]);
        } else {
            json.push_back(c);   // the text's own bytes, as they will be bound
        }
    }
    json.push_back('"');
}

void appendNumber(std::string &json, double number)
{
    if (std::isnan(number)) {
        json += "NaN";
    } else if (std::isinf(number)) {
        json += number < 0 ? "-Infinity" : "Infinity";
    } else {
        // The shortest text that reads back as the same number.
        char text[32];
        const auto written = std::to_chars(text, text + sizeof text, number);
        json.append(text, written.ptr);
    }
}

void appendValue(std::string &json, const SqlValue &value)
{
    std::visit(
        [&](const auto &held) {
            using Held = std::decay_t<decltype(*held)>;
            if (!held)
                json += "null";
            else if constexpr (std::is_same_v<Held, int64_t>)
                json += std::to_string(*held);
            else if constexpr (std::is_same_v<Held, double>)
                appendNumber(json, *held);
            else
                appendText(json, *held);
        },
        value);
}

// A JSON value as read: numbers kept as their text, to be read by the
// column's type.
struct Node
{
    enum class Kind { Null, Boolean, Number, Text, List, Object };

    Kind kind = Kind::Null;
    std::string text;   // a number's or a text's
    std::vector<Node> items;          // a list's, or an object's values
    std::vector<std::string> keys;    // an object's, one for each value

    const Node *member(std::string_view name) const
    {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == name)
                return &items[i];
        return nullptr;
    }
};

// Builds the nodes from rapidjson's reader's events, in place, so that it
// needs no buffer of its own.
class NodeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, NodeBuilder>
{
public:
    bool tooDeep() const { return m_tooDeep; }
    Node &root() { return m_root; }

    bool Null() { return add({}); }
    bool Bool(bool) { return add({Node::Kind::Boolean, {}, {}, {}}); }
    bool RawNumber(const char *text, rapidjson::SizeType size, bool)
    {
        return add({Node::Kind::Number, std::string(text, size), {}, {}});
    }
    bool String(const char *text, rapidjson::SizeType size, bool)
    {
        return add({Node::Kind::Text, std::string(text, size), {}, {}});
    }
    bool Key(const char *text, rapidjson::SizeType size, bool)
    {
        m_key.assign(text, size);
        return true;
    }
    bool StartObject() { return open(Node::Kind::Object); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(Node::Kind::List); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    bool add(Node node)
    {
        if (m_open.empty()) {
            m_root = std::move(node);
            return true;
        }
        Node &into = *m_open.back();
        if (into.kind == Node::Kind::Object)
            into.keys.push_back(m_key);
        into.items.push_back(std::move(node));
        return true;
    }
    bool open(Node::Kind kind)
    {
        if (m_open.size() >= DeepestNesting) {
            m_tooDeep = true;
            return false;
        }
        add({kind, {}, {}, {}});
        Node *added = m_open.empty() ? &m_root : &m_open.back()->items.back();
        m_open.push_back(added);
        return true;
    }
    bool close()
    {
        m_open.pop_back();
        return true;
    }

    Node m_root;
    std::vector<Node *> m_open;
    std::string m_key;
    bool m_tooDeep = false;
};

// Why a document is no run's rows.
class NotRunRows : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

const Node &member(const Node &object, const char *name, const std::string &whose)
{
    const Node *found = object.member(name);
    if (!found)
        throw NotRunRows(whose + " has no \"" + name + "\"");
    return *found;
}

template <typename Number>
std::optional<Number> numberOf(const std::string &text)
{
    Number number{};
    const char *end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, number);
    if (read.ec != std::errc() || read.ptr != end)
        return std::nullopt;
    return number;
}

SqlValue readValue(const Node &value, ColumnType type, const std::string &where)
{
    const bool null = value.kind == Node::Kind::Null;
    switch (type) {
    case ColumnType::Whole:
        if (null)
            return std::optional<int64_t>();
        if (value.kind == Node::Kind::Number)
            if (const std::optional<int64_t> whole = numberOf<int64_t>(value.text))
                return whole;
        throw NotRunRows(where + " is no whole number");
    case ColumnType::Number:
        if (null)
            return std::optional<double>();
        if (value.kind == Node::Kind::Number)
            if (const std::optional<double> number = numberOf<double>(value.text))
                return number;
        throw NotRunRows(where + " is no number");
    case ColumnType::Text:
        if (null)
            return std::optional<std::string>();
        if (value.kind == Node::Kind::Text)
            return std::optional<std::string>(value.text);
        throw NotRunRows(where + " is no text");
    }
    throw NotRunRows(where + " is of no known type");
}

std::vector<Row> readTable(const Node &tables, const RowTable &table)
{
    const std::string name = table.name;
    const Node &found = member(tables, table.name, "the tables");
    if (found.kind != Node::Kind::Object)
        throw NotRunRows("the table " + name + " is no object");
    const Node &columns = member(found, "columns", "the table " + name);
    bool same = columns.kind == Node::Kind::List && columns.items.size() == table.columns.size();
    for (std::size_t i = 0; same && i < columns.items.size(); ++i)
        same = columns.items[i].kind == Node::Kind::Text
               && columns.items[i].text == table.columns[i].name;
    if (!same)
        throw NotRunRows("the table " + name + " has other columns than this runner's");
    const Node &rows = member(found, "rows", "the table " + name);
    if (rows.kind != Node::Kind::List)
        throw NotRunRows("the rows of " + name + " are no list");
    std::vector<Row> read;
    for (std::size_t r = 0; r < rows.items.size(); ++r) {
        const Node &row = rows.items[r];
        const std::string where = name + " row " + std::to_string(r + 1);
        if (row.kind != Node::Kind::List || row.items.size() != table.columns.size())
            throw NotRunRows(where + " is no list of " + std::to_string(table.columns.size())
                             + " values");
        Row values;
        for (std::size_t c = 0; c < row.items.size(); ++c)
            values.push_back(
                readValue(row.items[c], table.columns[c].type, where + " " + table.columns[c].name));
        read.push_back(std::move(values));
    }
    return read;
}

RunRows readRows(const Node &document)
{
    if (document.kind != Node::Kind::Object)
        throw NotRunRows("it is no JSON object");
    const Node &format = member(document, "format", "it");
    const Node &version = member(document, "version", "it");
    if (format.kind != Node::Kind::Text || format.text != Format)
        throw NotRunRows("its format is not \"" + std::string(Format) + "\"");
    if (version.kind != Node::Kind::Number || version.text != std::to_string(Version))
        throw NotRunRows("its version is not " + std::to_string(Version));
    const Node &tables = member(document, "tables", "it");
    if (tables.kind != Node::Kind::Object)
        throw NotRunRows("its tables are no object");
    RunRows rows;
    const auto known = rowTables();
    for (std::size_t t = 0; t < known.size(); ++t)
        rows.tables[t] = readTable(tables, known[t]);
    const std::vector<Row> &runs = rows.tables[0];
    if (runs.size() != 1)
        throw NotRunRows("it holds " + std::to_string(runs.size()) + " run rows, not one");
    if (!std::get<std::optional<std::string>>(runs.front().front()))
        throw NotRunRows("its run has no run_id");
    return rows;
}

} // namespace

std::string runRowsJson(const RunRows &rows)
{
    std::string json = "{\"format\":";
    appendText(json, Format);
    json += ",\"version\":" + std::to_string(Version) + ",\"tables\":{";
    const auto tables = rowTables();
    for (std::size_t t = 0; t < tables.size(); ++t) {
        json += t == 0 ? "" : ",";
        appendText(json, tables[t].name);
        json += ":{\"columns\":[";
        for (std::size_t c = 0; c < tables[t].columns.size(); ++c) {
            json += c == 0 ? "" : ",";
            appendText(json, tables[t].columns[c].name);
        }
        json += "],\"rows\":[";
        for (std::size_t r = 0; r < rows.tables[t].size(); ++r) {
            json += r == 0 ? "[" : ",[";
            for (std::size_t c = 0; c < rows.tables[t][r].size(); ++c) {
                json += c == 0 ? "" : ",";
                appendValue(json, rows.tables[t][r][c]);
            }
            json += "]";
        }
        json += "]}";
    }
    return json + "}}\n";
}

ReadRunRows readRunRowsJson(std::string_view json)
{
    // Parsed in place, in a copy that ends in the zero the reader stops at.
    std::string copy(json);
    rapidjson::InsituStringStream stream(copy.data());
    NodeBuilder builder;
    rapidjson::Reader reader;
    const rapidjson::ParseResult parsed
        = reader.Parse<rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag
                       | rapidjson::kParseNanAndInfFlag | rapidjson::kParseStopWhenDoneFlag>(
            stream, builder);
    if (builder.tooDeep())
        return {std::nullopt, "it nests deeper than a run's rows do"};
    if (parsed.IsError())
        return {std::nullopt, std::string("it is not JSON: ")
                                  + rapidjson::GetParseError_En(parsed.Code()) + " at byte "
                                  + std::to_string(parsed.Offset())};
    // What follows the document, but for blanks, is no part of it.
    const std::size_t end = stream.Tell();
    if (end < json.size() && json.find_first_not_of(" \t\r\n", end) != std::string_view::npos)
        return {std::nullopt, "it holds more than one JSON document"};
    try {
        return {readRows(builder.root()), {}};
    } catch (const NotRunRows &problem) {
        return {std::nullopt, problem.what()};
    }
}
