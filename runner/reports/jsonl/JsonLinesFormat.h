#pragma once

#include "Exchange.h"
#include "RunContext.h"
#include "RunResults.h"
#include "Sequence.h"

#include <nlohmann/json.hpp>

// The JSON Lines report's objects, written and read back in one place, so
// that a report made later from a run's log (the HTML one) is made from all
// and exactly what the run's own reports were made from. Reading throws
// nlohmann::json::exception, or std::invalid_argument naming the field, for
// an object that is not what the writing gives.
namespace JsonLines {

using Object = nlohmann::ordered_json;

// The first line: which run this is, and the steps it was told to make.
Object runObject(const Sequence &sequence, const RunContext &context);
Object exchangeObject(const Step &step, const Exchange &exchange);
Object stepObject(const StepResult &result);
Object summaryObject(const Sequence &sequence, const RunSummary &summary);

struct ReadRun
{
    Sequence sequence;
    RunContext context;
};
ReadRun readRun(const Object &run);
Exchange readExchange(const Object &exchange);
// RESULT's step is SEQUENCE's step of the index given.
StepResult readStep(const Object &step, const Sequence &sequence);
RunSummary readSummary(const Object &summary);

// One line, as the report writes it: invalid UTF-8 replaced, never lost.
std::string lineOf(const Object &object);

} // namespace JsonLines
