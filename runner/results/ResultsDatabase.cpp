/*
 * Connects to a results database, brings its schema up to date and either reports on it or stores
 * a run there. Both ways build the connection string first, from the target's own text or from the
 * SQLite driver found and a file's path. Exceptions end here: callers get a result whose failure
 * text names the target with passwords masked. Only the connection string's builder throws to its
 * caller.
 */
#include "ResultsDatabase.h"

#include "OdbcConnection.h"
#include "OdbcError.h"
#include "ResultsSchema.h"
#include "StoreRun.h"

#include <functional>

namespace {

// How often a transaction that met a busy database is tried, whole.
constexpr int StoreTries = 3;

// "the results' database DSN=line;PWD=***: cannot connect: [08001] ...":
// the driver's reason may echo the connection string, so its passwords go
// as well.
std::string failureText(const ResultsTarget &target, const std::exception &error)
{
    return "the results' database " + target.shown + ": " + maskedPasswords(error.what());
}

// SQLite's driver says "database is locked" when its busy timeout ran out
// under another runner's transaction; SQLSTATE 40001 is a serialization
// failure elsewhere.
bool busy(const OdbcError &error)
{
    return error.sqlState() == "40001"
           || std::string_view(error.what()).find("locked") != std::string_view::npos;
}

} // namespace

std::string resultsConnectionString(const OdbcEnvironment &environment,
                                    const ResultsTarget &target,
                                    std::chrono::milliseconds timeout, MissingSqliteFile missing)
{
    // TIMEOUT and MISSING count only for a SQLite file; a target that is a connection string does
    // without them.
    if (target.kind == ResultsTarget::Kind::ConnectionString)
        return untracedConnectionString(target.text);
    const std::string driver = sqliteDriver(environment.driverNames());
    if (driver.empty())
        throw std::runtime_error(
            "the ODBC driver manager knows no SQLite3 driver: install Debian's libsqliteodbc, "
            "or on Windows the SQLite3 ODBC driver (32-bit for the 32-bit runner)");
    const std::string connection = sqliteConnectionString(driver, target.text, timeout);
    // NoCreat=1 has the SQLite driver fail on an absent file, which it would otherwise create
    // empty.
    return missing == MissingSqliteFile::Made ? connection : connection + "NoCreat=1;";
}

ResultsCheck checkResults(const ResultsTarget &target, std::chrono::milliseconds timeout)
{
    ResultsCheck check;
    try {
        const OdbcEnvironment environment;
        // Declared after the environment and so destroyed before it, as ODBC requires of a
        // connection's handle.
        OdbcConnection connection(environment, resultsConnectionString(environment, target, timeout),
                                  loginTimeout(timeout));
        prepareResultsSchema(connection);
        check.ready = true;
    } catch (const NewerResultsSchema &newer) {
        // This handler stands before the general one, which would catch the same exception and
        // leave newer false.
        check.newer = true;
        check.failure = failureText(target, newer);
    } catch (const std::exception &error) {
        check.failure = failureText(target, error);
    }
    return check;
}

ResultsStore storeResults(const ResultsTarget &target, const RunRows &rows,
                          std::chrono::milliseconds timeout)
{
    ResultsStore store;
    // With StoreTries at 3, a busy first or second try starts over and a busy third is reported.
    // By the time a handler runs, the connection is gone and its open transaction rolled back, so
    // each try begins on a new one. There is no pause between tries.
    for (int tried = 1;; ++tried) {
        try {
            const OdbcEnvironment environment;
            OdbcConnection connection(
                environment, resultsConnectionString(environment, target, timeout), loginTimeout(timeout));
            prepareResultsSchema(connection);
            // A run found there already counts as stored too, so sending the same rows twice ends
            // in success.
            store.already = storeRun(connection, rows) == RunStored::Already;
            store.stored = true;
            return store;
        } catch (const OdbcError &error) {
            // Other ODBC errors would only repeat themselves, so they are reported at once.
            if (tried < StoreTries && busy(error))
                continue;
            store.failure = failureText(target, error);
        } catch (const std::exception &error) {
            store.failure = failureText(target, error);
        }
        return store;
    }
}

std::string unansweredText(const ResultsTarget &target, std::chrono::milliseconds timeout)
{
    // Made without an exception, for a caller that stopped waiting and has no driver's reason to
    // tell.
    return "the results' database " + target.shown + ": no answer within " + timeoutText(timeout);
}
