#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// How long the runner waits for the results' database: the server's login,
// and SQLite's wait for a file another runner is writing.
inline constexpr std::chrono::seconds ResultsTimeout{10};

// Where --results stores the runs: a database by an ODBC connection string
// ("DSN=line", "Driver={PostgreSQL Unicode};Server=..."), or an SQLite file,
// made if missing, for one station without a server.
struct ResultsTarget
{
    enum class Kind { ConnectionString, SqliteFile };

    Kind kind = Kind::SqliteFile;
    std::string text;      // as the command line gave it
    std::string shown;     // the same with every password as "***"
};

// A connection string starts with "DSN=" or "Driver=" (in any case) or
// holds a ";"; any other text names a file.
ResultsTarget resultsTarget(std::string text);

// TEXT with the value of every PWD= and Password= attribute (in any case)
// of a connection string in it as "***": "DSN=line;PWD=***".
std::string maskedPasswords(std::string_view text);

// The command line to report, with the passwords of --results' connection
// string masked, given as a separate argument or in the --results= form.
std::vector<std::string> maskedCommandLine(std::vector<std::string> arguments);

// TEXT, a connection string, with PostgreSQL's driver told to write no
// trace (CommLog=0;Debug=0) in place of any CommLog or Debug it gave: those
// traces hold the connection string and its password, and Debian's
// odbcinst.ini turns CommLog on, as a DSN may. Once each, since drivers
// differ in which of a repeated attribute they take; other drivers let
// attributes they do not know pass, as ODBC has them do.
std::string untracedConnectionString(std::string_view text);

// The connection string of an SQLite file through the driver DRIVER:
// the file made if missing, and another runner's transaction waited for
// up to ResultsTimeout.
std::string sqliteConnectionString(const std::string &driver, const std::string &file);

// Of DRIVERS, the driver manager's, the first whose name holds "SQLite3";
// empty when there is none.
std::string sqliteDriver(const std::vector<std::string> &drivers);
