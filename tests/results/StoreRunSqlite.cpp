/*
 * Gives the shared store-run cases a SQLite database: one file per test, opened here and removed
 * through the returned function.
 */
#include "ResultsTarget.h"
#include "StoreRunSupport.h"

#include <cstdlib>
#include <filesystem>

// A new SQLite file through the driver manager's SQLite3 driver, named by
// the test, removed after it.
StoreRunDatabase openStoreRunDatabase(OdbcEnvironment &environment)
{
    const char *folder = std::getenv("TEST_TMPDIR");
    const std::filesystem::path file
        = std::filesystem::path(folder ? folder : testing::TempDir())
          / ("store-run-"
             + std::string(testing::UnitTest::GetInstance()->current_test_info()->name())
             + ".sqlite");
    // Tables and rows left by an earlier run would spoil the counts.
    std::filesystem::remove(file);
    const std::string driver = sqliteDriver(environment.driverNames());
    EXPECT_FALSE(driver.empty()) << "no SQLite3 ODBC driver";
    // A database without a connection stops the fixture's SetUp.
    if (driver.empty())
        return {};
    StoreRunDatabase database;
    database.connection = std::make_unique<OdbcConnection>(
        environment, sqliteConnectionString(driver, file.string(), DefaultResultsTimeout),
        loginTimeout(DefaultResultsTimeout));
    database.refuseRunsStatements = {"CREATE TRIGGER refuse BEFORE INSERT ON runs BEGIN "
                                     "SELECT RAISE(ABORT, 'refused by the station'); END"};
    // The path is captured by value because this runs after the function has returned, once the
    // fixture has closed the connection.
    database.remove = [file] { std::filesystem::remove(file); };
    return database;
}
