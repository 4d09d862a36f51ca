#pragma once

#include "CallTimes.h"
#include "MeasurementResult.h"
#include "RunContext.h"
#include "RunResults.h"
#include "Sequence.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the results' database keeps of a run: its rows, each keyed by a
// UUID the runner made, so that a row keeps its identity wherever and
// whenever it is stored.

// The failed exchanges of a step attempt that returned one code it did not
// expect (a code and its text), that returned one of the codes beyond those
// kept (no code), or that returned the code expected but missed a limit.
struct FailureRow
{
    enum class Kind { Code, OtherCodes, Limits };

    std::string failureId;
    Kind kind = Kind::Code;
    std::optional<uint32_t> code;
    std::string text;   // the code's, or how many codes the others were
    uint64_t exchanges = 0;
};

struct MeasurementRow
{
    std::string measurementId;
    std::string keyName;   // the sequence file's key: "d1", "max_ms"
    MeasurementResult result;
};

// One attempt of one step.
struct StepRow
{
    std::string stepId;
    std::size_t number = 0;   // 1-based, through every part
    Part part = Part::Main;
    std::string name;
    Call call = Call::Version;
    uint64_t attempt = 1;
    bool lastAttempt = true;
    Verdict verdict = Verdict::Pass;
    uint64_t exchanges = 0;
    uint64_t failed = 0;
    uint64_t notMade = 0;
    uint64_t moreReasons = 0;
    uint64_t missedBeats = 0;
    std::chrono::nanoseconds duration{0};
    std::chrono::nanoseconds waited{0};
    CallTimes callTimes;
    std::vector<MeasurementRow> measurements;
    std::vector<FailureRow> failures;
};

struct RunRecord
{
    RunContext context;   // with the run's own key, its run_id
    std::string sequenceName;
    std::vector<Parameter> parameters;
    std::vector<StepRow> steps;
    RunSummary summary;
    // "step 4 "supply": exchange 3: ...": the first step whose failure
    // stood, by its first reason; or the library's failure.
    std::optional<std::string> firstFailure;
};
