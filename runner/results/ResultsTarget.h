#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How long the runner waits for the results' database by default
// (--results-timeout) at the run's start and again at its end: the
// server's login, SQLite's wait for a file another runner is writing, and
// the whole of the work at each of the two points.
inline constexpr std::chrono::milliseconds DefaultResultsTimeout{10'000};
// The longest --results-timeout: a day.
inline constexpr std::chrono::milliseconds LongestResultsTimeout{24 * 3600 * 1000};

// TEXT read as --results-timeout's seconds ("10", "2.5"): none for a text
// that is no positive number of seconds up to LongestResultsTimeout.
std::optional<std::chrono::milliseconds> resultsTimeout(std::string_view text);

// TIMEOUT as a person reads it: "10 s", "2.5 s".
std::string timeoutText(std::chrono::milliseconds timeout);

// The login timeout ODBC takes, in whole seconds: TIMEOUT rounded up, since
// 0 would be none.
std::chrono::seconds loginTimeout(std::chrono::milliseconds timeout);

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
// up to BUSY_TIMEOUT.
std::string sqliteConnectionString(const std::string &driver, const std::string &file,
                                   std::chrono::milliseconds busyTimeout);

// Of DRIVERS, the driver manager's, the first whose name holds "SQLite3";
// empty when there is none.
std::string sqliteDriver(const std::vector<std::string> &drivers);
