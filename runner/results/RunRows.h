#pragma once

#include "OdbcStatement.h"
#include "RunRecord.h"

#include <array>
#include <span>
#include <string>
#include <vector>

// A run as the rows its tables get, each value as it is bound: what is
// stored, and what the spool keeps of a run that could not be, so that a
// later runner stores exactly the rows this one would have.

enum class ColumnType { Whole, Number, Text };

struct RowColumn
{
    const char *name;
    ColumnType type;   // a NULL is bound as one of this type too
};

struct RowTable
{
    const char *name;
    std::span<const RowColumn> columns;
};

// runs, steps, measurements and failures: in the order their rows are
// inserted, each after those its keys refer to.
inline constexpr std::size_t RowTableCount = 4;
std::span<const RowTable, RowTableCount> rowTables();

using Row = std::vector<SqlValue>;

struct RunRows
{
    // By rowTables(): the run's one row first, then its steps' rows, ...
    std::array<std::vector<Row>, RowTableCount> tables;

    // The run's key, the first value of its row.
    const std::string &runId() const;
    bool operator==(const RunRows &) const = default;
};

// RECORD's rows, each text cut to its column.
RunRows runRows(const RunRecord &record);
