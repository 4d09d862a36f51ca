#include "JsonLinesReport.h"

#include "JsonLinesFormat.h"

void JsonLinesReport::runStarted(const Sequence &sequence, const RunContext &context)
{
    m_sequence = &sequence;
    m_file.write(JsonLines::lineOf(JsonLines::runObject(sequence, context)));
}

void JsonLinesReport::exchangeDone(const Step &step, const Exchange &exchange)
{
    m_file.write(JsonLines::lineOf(JsonLines::exchangeObject(step, exchange)));
}

void JsonLinesReport::stepDone(const StepResult &result)
{
    m_file.write(JsonLines::lineOf(JsonLines::stepObject(result)));
}

void JsonLinesReport::runDone(const RunSummary &summary)
{
    m_file.write(JsonLines::lineOf(JsonLines::summaryObject(*m_sequence, summary)));
}
