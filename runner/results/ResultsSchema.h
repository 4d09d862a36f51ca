#pragma once

#include "OdbcConnection.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

// The tables of the results' database, in types that SQLite, PostgreSQL and
// SQL Server all take: BIGINT, DOUBLE PRECISION, SMALLINT for a flag (0 or
// 1) and VARCHAR of these lengths, in characters; a longer text is cut to
// its length with "…" as its last character.
inline constexpr int64_t ResultsSchemaVersion = 1;

namespace ColumnLength {
inline constexpr std::size_t Id = 36;       // a UUID
inline constexpr std::size_t Word = 16;     // a verdict, a part, a call, a failure's kind
inline constexpr std::size_t Key = 32;      // a sequence key, a measurement's unit, a time
inline constexpr std::size_t Name = 200;    // a sequence's, step's or measurement's name, a unit
inline constexpr std::size_t Text = 1000;   // a path, a code's text, a failure
inline constexpr std::size_t List = 8000;   // the command line and parameters, as JSON
} // namespace ColumnLength

// TEXT cut to LENGTH characters, its last "…" where it was longer.
std::string cutToColumn(const std::string &text, std::size_t length);

struct ResultsTable
{
    const char *name;
    std::string definition;   // CREATE TABLE
};

// In the order they are made: each after those its keys refer to.
std::span<const ResultsTable> resultsTables();

// A database whose tables are of a later version than this runner's.
class NewerResultsSchema : public std::runtime_error
{
public:
    explicit NewerResultsSchema(int64_t version);
    int64_t version() const { return m_version; }

private:
    int64_t m_version;
};

// The highest version the database says its tables are of; none when it
// has no such table, or the table no row.
std::optional<int64_t> storedResultsVersion(OdbcConnection &connection);

// Makes the tables CONNECTION lacks, and says which version they are of,
// in one transaction; tried again once when another runner made them at
// the same time. Throws NewerResultsSchema for a newer database and
// OdbcError for one that fails. Leaves each statement committing alone.
void prepareResultsSchema(OdbcConnection &connection);
