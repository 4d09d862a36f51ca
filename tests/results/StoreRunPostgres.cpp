#include "ResultsTarget.h"
#include "StoreRunSupport.h"

#include <cstdlib>

// A PostgreSQL database by the connection string check-postgres gives in
// MORV2744_POSTGRES, the tables of the test before dropped. A statement that
// fails there aborts the transaction it is in: nothing runs after it until
// a rollback, which SQLite does not hold a connection to.
StoreRunDatabase openStoreRunDatabase(OdbcEnvironment &environment)
{
    const char *target = std::getenv("MORV2744_POSTGRES");
    EXPECT_NE(target, nullptr) << "no MORV2744_POSTGRES: check-postgres store-run runs these";
    if (!target)
        return {};
    StoreRunDatabase database;
    database.connection = std::make_unique<OdbcConnection>(
        environment, untracedConnectionString(target), loginTimeout(DefaultResultsTimeout));
    database.connection->execute(
        "DROP TABLE IF EXISTS failures, measurements, steps, runs, schema_version");
    database.connection->execute("DROP FUNCTION IF EXISTS refuse() CASCADE");
    database.refuseRunsStatements
        = {"CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
           "$$ BEGIN RAISE EXCEPTION 'refused by the station'; END $$",
           "CREATE TRIGGER refuse BEFORE INSERT ON runs FOR EACH ROW EXECUTE FUNCTION refuse()"};
    return database;
}
