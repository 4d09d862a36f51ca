#pragma once

#include "FailuresByCode.h"
#include "OdbcStatement.h"
#include "RunResults.h"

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
    // Their places in rowTables() and in tables.
    enum Table : std::size_t { Runs, Steps, Measurements, Failures };

    // By rowTables(): the run's one row first, then its steps' rows, ...
    std::array<std::vector<Row>, RowTableCount> tables;

    // The run's key, the first value of its row.
    const std::string &runId() const;
    bool operator==(const RunRows &) const = default;
};

// The failed exchanges of a step attempt, as its failures' rows tell them:
// those that returned a code it did not expect, by the code, and those that
// returned the code expected but missed a limit.
struct AttemptFailures
{
    FailuresByCode byCode;
    uint64_t onLimits = 0;
};

// Adds to ROWS the rows of the step attempt RESULT of the run RUN_ID, each
// by a new key: its step's, its measurements' and its failures'. Made from
// the attempt itself, so that what it tells is written in one place.
void addStepRows(RunRows &rows, const std::string &runId, const StepResult &result,
                 const AttemptFailures &failures);

struct RunRecord;

// RECORD's rows, each text cut to its column: the run's own row, made from
// what the run's end knows, before those of its step attempts.
RunRows runRows(const RunRecord &record);
