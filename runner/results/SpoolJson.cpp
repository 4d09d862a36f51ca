#include "SpoolJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <stdexcept>

namespace {

constexpr const char *Format = "morv2744-test run rows";
constexpr int Version = 1;

using Writer = rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                                 rapidjson::CrtAllocator, rapidjson::kWriteNanAndInfFlag>;

void writeText(Writer &writer, std::string_view text)
{
    writer.String(text.data(), rapidjson::SizeType(text.size()));
}

void writeValue(Writer &writer, const SqlValue &value)
{
    std::visit(
        [&](const auto &held) {
            using Held = std::decay_t<decltype(*held)>;
            if (!held)
                writer.Null();
            else if constexpr (std::is_same_v<Held, int64_t>)
                writer.Int64(*held);
            else if constexpr (std::is_same_v<Held, double>)
                writer.Double(*held);
            else
                writeText(writer, *held);
        },
        value);
}

// Why a document is no run's rows.
class NotRunRows : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

const rapidjson::Value &member(const rapidjson::Value &object, const char *name,
                               const std::string &where)
{
    const auto found = object.FindMember(name);
    if (found == object.MemberEnd())
        throw NotRunRows(where + "has no \"" + name + "\"");
    return found->value;
}

SqlValue readValue(const rapidjson::Value &value, ColumnType type, const std::string &where)
{
    switch (type) {
    case ColumnType::Whole:
        if (value.IsNull())
            return std::optional<int64_t>();
        if (value.IsInt64())
            return std::optional<int64_t>(value.GetInt64());
        throw NotRunRows(where + " is no whole number");
    case ColumnType::Number:
        if (value.IsNull())
            return std::optional<double>();
        if (value.IsNumber())
            return std::optional<double>(value.GetDouble());
        throw NotRunRows(where + " is no number");
    case ColumnType::Text:
        if (value.IsNull())
            return std::optional<std::string>();
        if (value.IsString())
            return std::optional<std::string>(
                std::string(value.GetString(), value.GetStringLength()));
        throw NotRunRows(where + " is no text");
    }
    throw NotRunRows(where + " is of no known type");
}

std::vector<Row> readTable(const rapidjson::Value &tables, const RowTable &table)
{
    const std::string name = table.name;
    const rapidjson::Value &found = member(tables, table.name, "the tables ");
    if (!found.IsObject())
        throw NotRunRows("the table " + name + " is no object");
    const rapidjson::Value &columns = member(found, "columns", "the table " + name + " ");
    bool same = columns.IsArray() && columns.Size() == table.columns.size();
    for (rapidjson::SizeType i = 0; same && i < columns.Size(); ++i)
        same = columns[i].IsString() && std::string_view(columns[i].GetString()) == table.columns[i].name;
    if (!same)
        throw NotRunRows("the table " + name + " has other columns than this runner's");
    const rapidjson::Value &rows = member(found, "rows", "the table " + name + " ");
    if (!rows.IsArray())
        throw NotRunRows("the rows of " + name + " are no list");
    std::vector<Row> read;
    for (rapidjson::SizeType r = 0; r < rows.Size(); ++r) {
        const std::string where = name + " row " + std::to_string(r + 1);
        if (!rows[r].IsArray() || rows[r].Size() != table.columns.size())
            throw NotRunRows(where + " is no list of " + std::to_string(table.columns.size())
                             + " values");
        Row row;
        for (rapidjson::SizeType c = 0; c < rows[r].Size(); ++c)
            row.push_back(readValue(rows[r][c], table.columns[c].type,
                                    where + " " + table.columns[c].name));
        read.push_back(std::move(row));
    }
    return read;
}

} // namespace

std::string runRowsJson(const RunRows &rows)
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("format");
    writeText(writer, Format);
    writer.Key("version");
    writer.Int(Version);
    writer.Key("tables");
    writer.StartObject();
    const auto tables = rowTables();
    for (std::size_t t = 0; t < tables.size(); ++t) {
        writer.Key(tables[t].name);
        writer.StartObject();
        writer.Key("columns");
        writer.StartArray();
        for (const RowColumn &column : tables[t].columns)
            writeText(writer, column.name);
        writer.EndArray();
        writer.Key("rows");
        writer.StartArray();
        for (const Row &row : rows.tables[t]) {
            writer.StartArray();
            for (const SqlValue &value : row)
                writeValue(writer, value);
            writer.EndArray();
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndObject();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

ReadRunRows readRunRowsJson(std::string_view json)
{
    rapidjson::Document document;
    document.Parse<rapidjson::kParseNanAndInfFlag | rapidjson::kParseFullPrecisionFlag
                   | rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (document.HasParseError())
        return {std::nullopt, std::string("it is not JSON: ")
                                  + rapidjson::GetParseError_En(document.GetParseError())
                                  + " at byte " + std::to_string(document.GetErrorOffset())};
    try {
        if (!document.IsObject())
            throw NotRunRows("it is no JSON object");
        const rapidjson::Value &format = member(document, "format", "it ");
        const rapidjson::Value &version = member(document, "version", "it ");
        if (!format.IsString() || std::string_view(format.GetString()) != Format)
            throw NotRunRows(std::string("its format is not \"") + Format + "\"");
        if (!version.IsInt() || version.GetInt() != Version)
            throw NotRunRows("its version is not " + std::to_string(Version));
        const rapidjson::Value &tables = member(document, "tables", "it ");
        if (!tables.IsObject())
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
        return {std::move(rows), {}};
    } catch (const NotRunRows &problem) {
        return {std::nullopt, problem.what()};
    }
}
