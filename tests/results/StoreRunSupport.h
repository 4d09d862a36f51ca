#pragma once

#include "OdbcConnection.h"
#include "RunRecord.h"

#include <gtest/gtest.h>

#include <string>

// What the tests of storing a run share, whichever database they store into.

// A run of one step, with a row of each kind below the run's, by fixed keys.
inline RunRecord smallRunRecord()
{
    RunRecord run;
    run.context.runId = "0b1c2d3e-4f50-4a6b-8c7d-8e9fa0b1c2d3";
    run.sequenceName = "twice";
    StepRow step;
    step.stepId = "1b1c2d3e-4f50-4a6b-8c7d-8e9fa0b1c2d3";
    step.measurements.push_back({"2b1c2d3e-4f50-4a6b-8c7d-8e9fa0b1c2d3", "d1", {}});
    step.failures.push_back(
        {"3b1c2d3e-4f50-4a6b-8c7d-8e9fa0b1c2d3", FailureRow::Kind::Code, 7, "busy", 2});
    run.steps.push_back(step);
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
