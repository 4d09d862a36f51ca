#pragma once

#include "OdbcConnection.h"
#include "ResultsTarget.h"
#include "RunRows.h"

#include <chrono>
#include <string>

// Whether an SQLite file is made where it is missing: a run stores into a
// new one, a report reads only one that is there.
enum class MissingSqliteFile { Made, NotMade };

// The connection string TARGET is reached by: its own text without the
// driver's traces, or its SQLite file through the driver manager's first
// SQLite3 driver (throws std::runtime_error, naming what to install, where
// there is none), waiting TIMEOUT for another runner's transaction.
std::string resultsConnectionString(const OdbcEnvironment &environment,
                                    const ResultsTarget &target,
                                    std::chrono::milliseconds timeout,
                                    MissingSqliteFile missing = MissingSqliteFile::Made);

// The runner's two moments with the results' database, each a connection of
// its own: a run that lasts a night holds none open. TIMEOUT is the
// server's login timeout and SQLite's busy timeout.

// At the start: the tables made where missing. NEWER: the database is of a
// later schema, which the runner refuses to write to; otherwise a failure
// is one the run goes on after.
struct ResultsCheck
{
    bool ready = false;
    bool newer = false;
    std::string failure;   // with the target, without its password
};
ResultsCheck checkResults(const ResultsTarget &target, std::chrono::milliseconds timeout);

// At the end: the run stored in one transaction.
struct ResultsStore
{
    bool stored = false;
    bool already = false;   // it had been stored before
    std::string failure;    // with the target, without its password
};
ResultsStore storeResults(const ResultsTarget &target, const RunRows &rows,
                          std::chrono::milliseconds timeout);

// "the results' database DSN=line: no answer within 10 s": a database that
// did not answer by the deadline.
std::string unansweredText(const ResultsTarget &target, std::chrono::milliseconds timeout);
