#include "SpoolJson.h"

#include "JsonCursor.h"
#include "JsonLineWriter.h"

#include <stdexcept>

// Written by the runner's JSON Lines writer and read through its cursor,
// which stops a file nested deeper than any line long before the reader's
// stack runs out. A measurement can be no finite number (a scaled value
// beyond a double's range, the mean of two such), which the database gets
// as it is: written as NaN, Infinity or -Infinity, JSON having none.
namespace {

constexpr std::string_view Format = "morv2744-test run rows";
constexpr int64_t Version = 1;

void writeValue(JsonLineWriter &json, const SqlValue &value)
{
    std::visit(
        [&](const auto &held) {
            using Held = std::decay_t<decltype(*held)>;
            if (!held)
                json.null();
            else if constexpr (std::is_same_v<Held, int64_t>)
                json.integer(*held);
            else if constexpr (std::is_same_v<Held, double>)
                json.exactNumber(*held);
            else
                json.text(*held);
        },
        value);
}

// Why a document is no run's rows.
class NotRunRows : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What READ gives, or PROBLEM where the cursor refuses the value.
template <typename Read>
auto readOr(Read read, const std::string &problem)
{
    try {
        return read();
    } catch (const std::invalid_argument &) {
        throw NotRunRows(problem);
    }
}

// Whether the value at CURSOR is the text EXPECTED; it is taken either way.
bool isText(JsonCursor &cursor, std::string_view expected)
{
    if (cursor.next() == JsonToken::Kind::String)
        return cursor.text() == expected;
    cursor.skip();
    return false;
}

SqlValue readValue(JsonCursor &cursor, ColumnType type, const std::string &where)
{
    switch (type) {
    case ColumnType::Whole:
        if (cursor.null())
            return std::optional<int64_t>();
        return readOr([&] { return std::optional(cursor.integer<int64_t>()); },
                      where + " is no whole number");
    case ColumnType::Number:
        if (cursor.null())
            return std::optional<double>();
        return readOr([&] { return std::optional(cursor.number()); }, where + " is no number");
    case ColumnType::Text:
        if (cursor.null())
            return std::optional<std::string>();
        if (cursor.next() != JsonToken::Kind::String)
            throw NotRunRows(where + " is no text");
        return readOr([&] { return std::optional(std::string(cursor.text())); },
                      where + " is no text in UTF-8");
    }
    throw NotRunRows(where + " is of no known type");
}

// Whether the list at CURSOR names the columns of TABLE, in their order.
bool sameColumns(JsonCursor &cursor, const RowTable &table)
{
    if (cursor.next() != JsonToken::Kind::StartArray) {
        cursor.skip();
        return false;
    }
    bool same = true;
    std::size_t at = 0;
    cursor.array([&] {
        const bool known = at < table.columns.size();
        same = isText(cursor, known ? table.columns[at].name : "") && known && same;
        ++at;
    });
    return same && at == table.columns.size();
}

// The values of the list at CURSOR, counted.
std::size_t valueCount(JsonCursor cursor)
{
    std::size_t count = 0;
    cursor.array([&] {
        cursor.skip();
        ++count;
    });
    return count;
}

std::vector<Row> readRows(JsonCursor &cursor, const RowTable &table)
{
    const std::string name = table.name;
    if (cursor.next() != JsonToken::Kind::StartArray)
        throw NotRunRows("the rows of " + name + " are no list");
    std::vector<Row> read;
    cursor.array([&] {
        const std::string where = name + " row " + std::to_string(read.size() + 1);
        if (cursor.next() != JsonToken::Kind::StartArray
            || valueCount(cursor) != table.columns.size())
            throw NotRunRows(where + " is no list of " + std::to_string(table.columns.size())
                             + " values");
        Row values;
        cursor.array([&] {
            const RowColumn &column = table.columns[values.size()];
            values.push_back(readValue(cursor, column.type, where + " " + column.name));
        });
        read.push_back(std::move(values));
    });
    return read;
}

// The table's columns are checked before its rows are read by them, in
// whichever order the object holds them.
std::vector<Row> readTable(JsonCursor &cursor, const RowTable &table)
{
    const std::string name = table.name;
    if (cursor.next() != JsonToken::Kind::StartObject)
        throw NotRunRows("the table " + name + " is no object");
    std::optional<bool> columns;
    std::optional<JsonCursor> rows;
    cursor.object([&](std::string_view key) {
        if (key == "columns" && !columns) {
            columns = sameColumns(cursor, table);
        } else {
            if (key == "rows" && !rows)
                rows = cursor;
            cursor.skip();
        }
    });
    if (!columns)
        throw NotRunRows("the table " + name + " has no \"columns\"");
    if (!*columns)
        throw NotRunRows("the table " + name + " has other columns than this runner's");
    if (!rows)
        throw NotRunRows("the table " + name + " has no \"rows\"");
    return readRows(*rows, table);
}

// Whether the value at CURSOR is the integer EXPECTED; it is taken either way.
bool isInteger(JsonCursor &cursor, int64_t expected, const std::string &problem)
{
    if (cursor.nextIsInteger())
        return readOr([&] { return cursor.integer<int64_t>(); }, problem) == expected;
    cursor.skip();
    return false;
}

// The format and version are checked before the tables are read, wherever
// the document holds them; of a member given twice, the first counts.
RunRows readDocument(JsonCursor &cursor)
{
    if (cursor.next() != JsonToken::Kind::StartObject)
        throw NotRunRows("it is no JSON object");
    const std::string otherFormat = "its format is not \"" + std::string(Format) + "\"";
    const std::string otherVersion = "its version is not " + std::to_string(Version);
    std::optional<bool> format, version;
    std::optional<JsonCursor> tables;
    cursor.object([&](std::string_view key) {
        if (key == "format" && !format)
            format = isText(cursor, Format);
        else if (key == "version" && !version)
            version = isInteger(cursor, Version, otherVersion);
        else {
            if (key == "tables" && !tables)
                tables = cursor;
            cursor.skip();
        }
    });
    if (!format)
        throw NotRunRows("it has no \"format\"");
    if (!version)
        throw NotRunRows("it has no \"version\"");
    if (!*format)
        throw NotRunRows(otherFormat);
    if (!*version)
        throw NotRunRows(otherVersion);
    if (!tables)
        throw NotRunRows("it has no \"tables\"");
    if (tables->next() != JsonToken::Kind::StartObject)
        throw NotRunRows("its tables are no object");
    const auto known = rowTables();
    std::array<std::optional<JsonCursor>, RowTableCount> tableAt;
    tables->object([&](std::string_view key) {
        for (std::size_t t = 0; t < known.size(); ++t)
            if (key == known[t].name && !tableAt[t])
                tableAt[t] = *tables;
        tables->skip();
    });
    RunRows rows;
    for (std::size_t t = 0; t < known.size(); ++t) {
        if (!tableAt[t])
            throw NotRunRows("the tables have no \"" + std::string(known[t].name) + "\"");
        rows.tables[t] = readTable(*tableAt[t], known[t]);
    }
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
    JsonLineWriter json;
    json.begin();
    json.plainKey("format");
    json.text(Format);
    json.plainKey("version");
    json.integer(Version);
    json.plainKey("tables");
    json.startObject();
    const auto tables = rowTables();
    for (std::size_t t = 0; t < tables.size(); ++t) {
        json.plainKey(tables[t].name);
        json.startObject();
        json.plainKey("columns");
        json.startArray();
        for (const RowColumn &column : tables[t].columns)
            json.text(column.name);
        json.endArray();
        json.plainKey("rows");
        json.startArray();
        for (const Row &row : rows.tables[t]) {
            json.startArray();
            for (const SqlValue &value : row)
                writeValue(json, value);
            json.endArray();
        }
        json.endArray();
        json.endObject();
    }
    json.endObject();
    return std::string(json.end());
}

ReadRunRows readRunRowsJson(std::string_view json)
{
    JsonLine line;
    try {
        line.parse(json, JsonNumbers::AlsoNonFinite);
    } catch (const std::invalid_argument &problem) {
        return {std::nullopt, std::string("it is not JSON the runner reads: ") + problem.what()};
    }
    try {
        JsonCursor cursor = line.cursor();
        return {readDocument(cursor), {}};
    } catch (const NotRunRows &problem) {
        return {std::nullopt, problem.what()};
    } catch (const std::invalid_argument &problem) {
        return {std::nullopt, problem.what()};
    }
}
