#pragma once

#include "LineRows.h"
#include "OdbcConnection.h"

#include <string>
#include <vector>

// The SQL of a line report's choice of runs.

// The WHERE clause's conditions on the runs table that the choice makes,
// and the values bound to them, in their order.
struct RunFilter
{
    std::string sql;
    std::vector<SqlValue> values;
};

// The condition on a run RUN that its start is among the starts taken. The
// bounds are the program's own constants, written into the SQL as its
// verdicts are: a bound parameter makes SQLite's driver read the whole
// result into memory before the first row, where without one it steps.
std::string startTaken(const std::string &run);

// Whether a filter takes only the runs whose start is among the starts
// taken, as every figure's does.
enum class Starts { Taken, Any };

// Where the queries find the choice's values. Debian's SQLite driver steps
// through the rows of a query that has no bound parameter only; with one,
// it reads the whole result into memory first (154 MiB for 10,000 units
// tested twice, where stepping holds 16 MiB). So on SQLite the values go
// once into a temporary table of the connection's own, which is never in
// the file, and the queries read them from there; elsewhere they are bound.
class ChoiceValues
{
public:
    ChoiceValues(OdbcConnection &connection, const LineChoice &choice);

    // The conditions of the choice on the runs table named TABLE.
    RunFilter filterOf(const std::string &table, Starts starts = Starts::Taken) const;
    // The condition that a run RUN started up to the choice's end, if it
    // has one.
    RunFilter untilFilter(const std::string &run) const;

private:
    template<typename Value>
    void add(RunFilter &filter, const std::string &condition, const char *column,
             const Value &value) const;

    LineChoice m_choice;
    bool m_inTable;
};
