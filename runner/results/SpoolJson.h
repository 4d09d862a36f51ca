#pragma once

#include "RunRows.h"

#include <optional>
#include <string>
#include <string_view>

// A run's rows as one JSON document, the spool's file of a run that could
// not be stored: each table's columns by name, then its rows, each value as
// it is bound (a whole number, a number, a text or null):
//
//   {"format": "morv2744-test run rows", "version": 1,
//    "tables": {"runs": {"columns": ["run_id", ...], "rows": [["0b1c...", ...]]}, ...}}
//
// A number that is no finite one is written as NaN, Infinity or -Infinity.
std::string runRowsJson(const RunRows &rows);

// The rows of such a document, or why it is none: not JSON, another format
// or version, a table or column other than this runner's, a row of another
// length, a value of another type than its column's, or not one run row.
struct ReadRunRows
{
    std::optional<RunRows> rows;
    std::string problem;
};
ReadRunRows readRunRowsJson(std::string_view json);
