#pragma once

#include "OdbcConnection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The starts a line's report takes: from 1970 (UTC) to the end of 2999, the
// moments every system's calendar functions show (Windows' end with the year
// 3000), where a run's clock puts it. A run stored with a start beyond them
// (a clock gone wrong, a row written by hand) is counted apart and left out.
inline constexpr int64_t EarliestStartUtcMs = 0;
inline constexpr int64_t LatestStartUtcMs = 32'503'679'999'999;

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

// What a step's or a measurement's row tells of its run, beside the run's
// id: whom it tested and when.
struct LineRowRun
{
    int64_t startedUtcMs = 0;
    std::string sequence;
    std::optional<std::string> unit;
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

class LineTally;

// The rows of CHOICE, filtered by the database, each handed to TALLY as it
// is fetched and then dropped; every value of the choice bound as a
// parameter.
void readLineRows(OdbcConnection &connection, const LineChoice &choice, LineTally &tally);
