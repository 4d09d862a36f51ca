#pragma once

#include "OdbcHandle.h"
#include "OdbcStatement.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// The runner's side of the driver manager, for ODBC 3.
class OdbcEnvironment
{
public:
    OdbcEnvironment();

    SQLHENV get() const { return m_handle.get(); }
    // The drivers the driver manager knows, by their names.
    std::vector<std::string> driverNames() const;

private:
    OdbcHandle<SQL_HANDLE_ENV> m_handle;
};

// One connection to a database, by a connection string; disconnected, and
// a transaction left open rolled back, when it goes. Every failure throws
// OdbcError, whose text never holds the connection string.
class OdbcConnection
{
public:
    // Waits at most LOGIN_TIMEOUT for the server, where the driver keeps to it.
    OdbcConnection(const OdbcEnvironment &environment, std::string_view connectionString,
                   std::chrono::seconds loginTimeout);
    ~OdbcConnection();
    OdbcConnection(const OdbcConnection &) = delete;
    OdbcConnection &operator=(const OdbcConnection &) = delete;

    // Off: the statements from here on are one transaction, until commit()
    // or rollback().
    void setAutocommit(bool on);
    void commit();
    void rollback();

    OdbcStatement prepare(std::string_view sql);
    // A statement without parameters, such as a table's definition.
    void execute(std::string_view sql);
    // Whether the database has a table of that name (SQLTables), in any
    // catalog or schema the connection sees.
    bool hasTable(std::string_view name);
    // The database's own name for its kind, as its driver tells it:
    // "SQLite", "PostgreSQL".
    std::string dbmsName();

private:
    void endTransaction(SQLSMALLINT completion, const char *doing);

    OdbcHandle<SQL_HANDLE_DBC> m_handle;
    bool m_connected = false;
    bool m_inTransaction = false;
};
