#pragma once

#include "OdbcConnection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Which runs a line's report is of: each bound given, or none.
struct LineChoice
{
    std::optional<int64_t> sinceUtcMs;   // started at or after
    std::optional<int64_t> untilUtcMs;   // started at or before
    std::optional<std::string> sequence;
    std::optional<std::string> station;
};

// One run of the choice, as its row in the runs table has it.
struct LineRun
{
    std::string runId;
    int64_t startedUtcMs = 0;
    std::string sequence;
    std::string sequenceSha256;
    std::string station;
    std::optional<std::string> unit;
    std::string verdict;   // "pass", "fail", "interrupted", "error"
    std::optional<double> durationS;
    std::string firstFailure;
};

// A step's last attempt that failed, with each of its reasons.
struct LineStepFailure
{
    std::string runId;
    std::string part;
    int64_t stepNumber = 0;
    std::string stepName;
    std::vector<std::string> reasons;
};

// One measurement of a step's last attempt, as stored.
struct LineMeasurement
{
    std::string runId;
    std::string part;
    int64_t stepNumber = 0;
    std::string stepName;
    std::string name;
    std::string unit;
    std::optional<double> low;
    std::optional<double> high;
    int64_t count = 0;
    double mean = 0;
    double sd = 0;
    double min = 0;
    double max = 0;
};

struct LineRows
{
    std::vector<LineRun> runs;            // the choice's, in the order they started
    // Of every unit the choice has, each run of its sequence that passed or
    // failed, at any station and at any time up to the choice's end: its
    // first run may be before the choice's start. Some runs of other units
    // may be among them, which count nowhere.
    std::vector<LineRun> unitsEarlierRuns;
    std::vector<LineStepFailure> stepFailures;
    // Of each unit (or run without one), each measurement's row of its
    // latest run only, where the row of its first run came in the order the
    // runs started.
    std::vector<LineMeasurement> measurements;
};

// Whom RUN tested: a unit (its serial number under its sequence's name),
// or, without one, the run alone.
std::string testedBy(const LineRun &run);

// The rows of CHOICE, filtered by the database; every value of the choice
// bound as a parameter.
LineRows readLineRows(OdbcConnection &connection, const LineChoice &choice);
