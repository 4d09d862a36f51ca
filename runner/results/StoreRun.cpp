/*
 * Stores one run's rows in a single transaction, so that a run is in the database whole or not at
 * all. The run's own row goes first, and its key decides whether the run is new. If that insert
 * fails, a lookup by the key tells a run stored earlier from a real error, which is thrown on to
 * the caller.
 */
#include "StoreRun.h"

#include "OdbcError.h"

namespace {

// "INSERT INTO runs (run_id, ...) VALUES (?, ...)": the SQL is made of the
// tables' own names alone, every value a parameter.
std::string insertStatement(const RowTable &table)
{
    std::string columns, parameters;
    for (const RowColumn &column : table.columns) {
        columns += (columns.empty() ? "" : ", ") + std::string(column.name);
        parameters += parameters.empty() ? "?" : ", ?";
    }
    return "INSERT INTO " + std::string(table.name) + " (" + columns + ") VALUES (" + parameters
           + ")";
}

void insertRows(OdbcConnection &connection, const RowTable &table, const std::vector<Row> &rows)
{
    // Leaves before a statement is prepared: a run without failures, for example, needs none for
    // that table.
    if (rows.empty())
        return;
    OdbcStatement statement = connection.prepare(insertStatement(table));
    // One prepared statement serves all the rows; each row's values must stand in the order of the
    // table's columns.
    for (const Row &row : rows)
        statement.execute(row);
}

bool runIsStored(OdbcConnection &connection, const std::string &runId)
{
    OdbcStatement query = connection.prepare("SELECT COUNT(*) FROM runs WHERE run_id = ?");
    const SqlValue key[] = {std::optional<std::string>(runId)};
    query.execute(key);
    const bool stored = query.fetch() && query.integer(1).value_or(0) > 0;
    // Reads the result to its end instead of leaving it open after the one row of the count.
    while (query.fetch()) {
    }
    return stored;
}

} // namespace

RunStored storeRun(OdbcConnection &connection, const RunRows &rows)
{
    const std::span<const RowTable, RowTableCount> tables = rowTables();
    connection.setAutocommit(false);
    try {
        // In a try of its own, as only a failure on the run's own row can mean that the run is
        // already stored.
        insertRows(connection, tables[0], rows.tables[0]);
    } catch (const OdbcError &) {
        // A unique-key violation has no one SQLSTATE across drivers: the
        // row itself tells.
        connection.rollback();
        connection.setAutocommit(true);
        if (runIsStored(connection, rows.runId()))
            return RunStored::Already;
        // Throws the insert's own error again, now that the lookup has found no such run.
        throw;
    }
    try {
        for (std::size_t i = 1; i < tables.size(); ++i)
            insertRows(connection, tables[i], rows.tables[i]);
        // Inside the try, so that a failed commit is rolled back like a failed insert.
        connection.commit();
    } catch (const OdbcError &) {
        connection.rollback();
        connection.setAutocommit(true);
        throw;
    }
    connection.setAutocommit(true);
    return RunStored::Now;
}
