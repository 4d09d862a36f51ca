#include "OdbcConnection.h"
#include "OdbcError.h"
#include "ResultsSchema.h"
#include "ResultsTarget.h"
#include "StoreRunSupport.h"
#include "StoreRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A new SQLite file through the driver manager's SQLite3 driver, with its
// tables.
class StoreRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char *folder = std::getenv("TEST_TMPDIR");
        m_file = std::filesystem::path(folder ? folder : testing::TempDir())
                 / ("store-run-" + std::string(testing::UnitTest::GetInstance()
                                                   ->current_test_info()
                                                   ->name())
                    + ".sqlite");
        std::filesystem::remove(m_file);
        const std::string driver = sqliteDriver(m_environment.driverNames());
        ASSERT_FALSE(driver.empty()) << "no SQLite3 ODBC driver";
        m_connection = std::make_unique<OdbcConnection>(
            m_environment, sqliteConnectionString(driver, m_file.string(), DefaultResultsTimeout),
            loginTimeout(DefaultResultsTimeout));
        prepareResultsSchema(*m_connection);
    }
    void TearDown() override
    {
        m_connection.reset();
        std::filesystem::remove(m_file);
    }

    OdbcEnvironment m_environment;
    std::filesystem::path m_file;
    std::unique_ptr<OdbcConnection> m_connection;
};

// The commit of the first store went through and its acknowledgement did
// not: the second finds the run's row and adds nothing.
TEST_F(StoreRunTest, ARunStoredBeforeIsStoredOnce)
{
    EXPECT_EQ(storeRun(*m_connection, runRows(smallRunRecord())), RunStored::Now);
    EXPECT_EQ(storeRun(*m_connection, runRows(smallRunRecord())), RunStored::Already);
    for (const char *table : {"runs", "steps", "measurements", "failures"})
        EXPECT_EQ(rowCount(*m_connection, table), 1) << table;
}

// A step's row that cannot be stored undoes the run's row with it.
TEST_F(StoreRunTest, AFailedTransactionLeavesNoRow)
{
    RunRecord run = smallRunRecord();
    std::vector<Row> &steps = run.stepRows.tables[RunRows::Steps];
    steps.push_back(steps.front());   // the same step's key twice
    EXPECT_THROW(storeRun(*m_connection, runRows(run)), OdbcError);
    EXPECT_EQ(rowCount(*m_connection, "runs"), 0);
    EXPECT_EQ(rowCount(*m_connection, "steps"), 0);
}

// A run's row refused for another reason than its key is no run stored.
TEST_F(StoreRunTest, ARefusedRunRowIsAnError)
{
    m_connection->execute("CREATE TRIGGER refuse BEFORE INSERT ON runs BEGIN "
                          "SELECT RAISE(ABORT, 'refused by the station'); END");
    try {
        storeRun(*m_connection, runRows(smallRunRecord()));
        FAIL() << "stored";
    } catch (const OdbcError &error) {
        EXPECT_NE(std::string(error.what()).find("refused by the station"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(rowCount(*m_connection, "runs"), 0);
}

// Made again on a database that has them, the tables are left as they are.
TEST_F(StoreRunTest, TablesAreMadeOnce)
{
    storeRun(*m_connection, runRows(smallRunRecord()));
    prepareResultsSchema(*m_connection);
    EXPECT_EQ(rowCount(*m_connection, "runs"), 1);
    EXPECT_EQ(rowCount(*m_connection, "schema_version"), 1);
}

} // namespace
