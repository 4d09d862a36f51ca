#pragma once

#include "RunContext.h"
#include "RunResults.h"
#include "RunRows.h"
#include "Sequence.h"

#include <optional>
#include <string>
#include <vector>

// What the results' database keeps of a run: its rows, each keyed by a
// UUID the runner made, so that a row keeps its identity wherever and
// whenever it is stored.
struct RunRecord
{
    RunContext context;   // with the run's own key, its run_id
    std::string sequenceName;
    std::vector<Parameter> parameters;
    // The rows of the step attempts so far, made as each ended; the runs'
    // table stays empty, its row made by runRows() at the run's end.
    RunRows stepRows;
    RunSummary summary;
    // "step 4 "supply": exchange 3: ...": the first step whose failure
    // stood, by its first reason; or the library's failure.
    std::optional<std::string> firstFailure;
};
