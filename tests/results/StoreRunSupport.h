#pragma once

#include "ExpectationKeys.h"
#include "OdbcConnection.h"
#include "RunRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the tests of storing a run share, whichever database they store into:
// the cases are written once (StoreRunCases.cpp) and each database's file
// gives the database they run on.

// A database the cases store into, its tables made, and how to make that
// database refuse every run row with REASON, in its own dialect.
struct StoreRunDatabase
{
    std::unique_ptr<OdbcConnection> connection;
    std::vector<std::string> refuseRunsStatements;
    std::function<void()> remove = [] {};
};

// Opens the test's database (for the test now running); fails the test when
// it cannot.
StoreRunDatabase openStoreRunDatabase(OdbcEnvironment &environment);

// A run of one step, with a row of each kind below the run's, by a fixed
// key of the run's: made again, it is the same run.
inline RunRecord smallRunRecord()
{
    RunRecord run;
    run.context.runId = "0b1c2d3e-4f50-4a6b-8c7d-8e9fa0b1c2d3";
    run.sequenceName = "twice";
    const Step step;
    StepResult result;
    result.step = &step;
    MeasurementResult measurement;
    measurement.key = expectationKey("d1");
    result.measurements.push_back(measurement);
    AttemptFailures failures;
    failures.byCode.add(7, "busy");
    failures.byCode.add(7, "busy");
    addStepRows(run.stepRows, run.context.runId, result, failures);
    return run;
}

inline int64_t rowCount(OdbcConnection &connection, const std::string &table)
{
    OdbcStatement query = connection.prepare("SELECT COUNT(*) FROM " + table);
    query.execute({});
    EXPECT_TRUE(query.fetch());
    const int64_t rows = query.integer(1).value_or(-1);
    while (query.fetch()) {
    }
    return rows;
}
