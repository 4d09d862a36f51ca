#pragma once

#include "Exchange.h"
#include "JsonCursor.h"
#include "JsonLineWriter.h"
#include "RunContext.h"
#include "RunResults.h"
#include "Sequence.h"

#include <string_view>

// The JSON Lines report's lines, written and read back in one place, field
// by field from one table per line, so that a report made later from a run's
// log (the HTML one) is made from all and exactly what the run's own reports
// were made from. A step's expectations are written and read by the keys'
// rows. Reading throws std::invalid_argument naming the field, for a line
// that is not what the writing gives.
namespace JsonLines {

// Each line with its LF, in WRITER's buffer until its next line. The run's
// line comes first: which run this is, and the steps it was told to make.
std::string_view runLine(JsonLineWriter &writer, const Sequence &sequence,
                         const RunContext &context);
std::string_view exchangeLine(JsonLineWriter &writer, const Step &step,
                              const Exchange &exchange);
std::string_view stepLine(JsonLineWriter &writer, const StepResult &result);
std::string_view summaryLine(JsonLineWriter &writer, const Sequence &sequence,
                             const RunSummary &summary);

// The line's "type": "run", "exchange", "step" or "summary" when the runner wrote it.
std::string_view typeOf(const JsonLine &line);

struct ReadRun
{
    Sequence sequence;
    RunContext context;
};

ReadRun readRun(const JsonLine &line);
Exchange readExchange(const JsonLine &line);
// The result's step is SEQUENCE's step of the index given.
StepResult readStep(const JsonLine &line, const Sequence &sequence);
RunSummary readSummary(const JsonLine &line);

} // namespace JsonLines
