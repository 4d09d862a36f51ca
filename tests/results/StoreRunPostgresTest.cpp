#include "OdbcConnection.h"
#include "OdbcError.h"
#include "ResultsSchema.h"
#include "ResultsTarget.h"
#include "StoreRun.h"
#include "StoreRunSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// A PostgreSQL database by the connection string check-postgres gives in
// MORV2744_POSTGRES, its tables made anew for each test. A statement that
// fails there aborts the transaction it is in: nothing runs after it until
// a rollback, which SQLite does not hold a connection to.
class StoreRunPostgresTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char *target = std::getenv("MORV2744_POSTGRES");
        ASSERT_NE(target, nullptr) << "no MORV2744_POSTGRES: check-postgres store-run runs these";
        m_connection = std::make_unique<OdbcConnection>(
            m_environment, untracedConnectionString(target),
            loginTimeout(DefaultResultsTimeout));
        m_connection->execute("DROP TABLE IF EXISTS failures, measurements, steps, runs, "
                              "schema_version");
        m_connection->execute("DROP FUNCTION IF EXISTS refuse() CASCADE");
        prepareResultsSchema(*m_connection);
    }

    OdbcEnvironment m_environment;
    std::unique_ptr<OdbcConnection> m_connection;
};

// The second store's run row breaks the key, which aborts its transaction:
// the row is read after the rollback, and the run found stored.
TEST_F(StoreRunPostgresTest, ARunStoredBeforeIsStoredOnce)
{
    EXPECT_EQ(storeRun(*m_connection, runRows(smallRunRecord())), RunStored::Now);
    EXPECT_EQ(storeRun(*m_connection, runRows(smallRunRecord())), RunStored::Already);
    for (const char *table : {"runs", "steps", "measurements", "failures"})
        EXPECT_EQ(rowCount(*m_connection, table), 1) << table;
}

// A step's row that cannot be stored undoes the run's row with it, and
// leaves the connection fit for the next run.
TEST_F(StoreRunPostgresTest, AFailedTransactionLeavesNoRow)
{
    RunRecord run = smallRunRecord();
    std::vector<Row> &steps = run.stepRows.tables[RunRows::Steps];
    steps.push_back(steps.front());   // the same step's key twice
    EXPECT_THROW(storeRun(*m_connection, runRows(run)), OdbcError);
    EXPECT_EQ(rowCount(*m_connection, "runs"), 0);
    EXPECT_EQ(rowCount(*m_connection, "steps"), 0);
    EXPECT_EQ(storeRun(*m_connection, runRows(smallRunRecord())), RunStored::Now);
    EXPECT_EQ(rowCount(*m_connection, "steps"), 1);
}

// A run row refused for another reason than its key is no run stored: the
// server's own reason is told.
TEST_F(StoreRunPostgresTest, ARefusedRunRowIsAnError)
{
    m_connection->execute("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
                          "$$ BEGIN RAISE EXCEPTION 'refused by the station'; END $$");
    m_connection->execute("CREATE TRIGGER refuse BEFORE INSERT ON runs "
                          "FOR EACH ROW EXECUTE FUNCTION refuse()");
    try {
        storeRun(*m_connection, runRows(smallRunRecord()));
        FAIL() << "stored";
    } catch (const OdbcError &error) {
        EXPECT_NE(std::string(error.what()).find("refused by the station"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(rowCount(*m_connection, "runs"), 0);
}

} // namespace
