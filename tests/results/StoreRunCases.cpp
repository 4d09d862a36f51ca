#include "OdbcConnection.h"
#include "OdbcError.h"
#include "ResultsSchema.h"
#include "StoreRun.h"
#include "StoreRunSupport.h"

#include <gtest/gtest.h>

namespace {

// Each case on a database of its own, its tables made.
class StoreRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_database = openStoreRunDatabase(m_environment);
        ASSERT_TRUE(m_database.connection);
        prepareResultsSchema(connection());
    }
    void TearDown() override
    {
        m_database.connection.reset();
        m_database.remove();
    }

    OdbcConnection &connection() { return *m_database.connection; }

    OdbcEnvironment m_environment;
    StoreRunDatabase m_database;
};

// The commit of the first store went through and its acknowledgement did
// not: the second finds the run's row and adds nothing. Where the second's
// run row aborts its transaction, the row is read after the rollback.
TEST_F(StoreRun, ARunStoredBeforeIsStoredOnce)
{
    EXPECT_EQ(storeRun(connection(), runRows(smallRunRecord())), RunStored::Now);
    EXPECT_EQ(storeRun(connection(), runRows(smallRunRecord())), RunStored::Already);
    for (const char *table : {"runs", "steps", "measurements", "failures"})
        EXPECT_EQ(rowCount(connection(), table), 1) << table;
}

// A step's row that cannot be stored undoes the run's row with it, and
// leaves the connection fit for the next run.
TEST_F(StoreRun, AFailedTransactionLeavesNoRow)
{
    RunRecord run = smallRunRecord();
    std::vector<Row> &steps = run.stepRows.tables[RunRows::Steps];
    steps.push_back(steps.front());   // the same step's key twice
    EXPECT_THROW(storeRun(connection(), runRows(run)), OdbcError);
    EXPECT_EQ(rowCount(connection(), "runs"), 0);
    EXPECT_EQ(rowCount(connection(), "steps"), 0);
    EXPECT_EQ(storeRun(connection(), runRows(smallRunRecord())), RunStored::Now);
    EXPECT_EQ(rowCount(connection(), "steps"), 1);
}

// A run's row refused for another reason than its key is no run stored:
// the database's own reason is told.
TEST_F(StoreRun, ARefusedRunRowIsAnError)
{
    for (const std::string &statement : m_database.refuseRunsStatements)
        connection().execute(statement);
    try {
        storeRun(connection(), runRows(smallRunRecord()));
        FAIL() << "stored";
    } catch (const OdbcError &error) {
        EXPECT_NE(std::string(error.what()).find("refused by the station"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(rowCount(connection(), "runs"), 0);
}

// Made again on a database that has them, the tables are left as they are.
TEST_F(StoreRun, TablesAreMadeOnce)
{
    storeRun(connection(), runRows(smallRunRecord()));
    prepareResultsSchema(connection());
    EXPECT_EQ(rowCount(connection(), "runs"), 1);
    EXPECT_EQ(rowCount(connection(), "schema_version"), 1);
}

} // namespace
