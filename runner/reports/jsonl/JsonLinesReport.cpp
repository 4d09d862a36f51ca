/*
 * Turns each event of a run into one line and hands it to the report file; runStarted must come
 * first, as runDone needs the sequence whose address it keeps.
 */
#include "JsonLinesReport.h"

#include "JsonLinesFormat.h"

void JsonLinesReport::runStarted(const Sequence &sequence, const RunContext &context)
{
    m_sequence = &sequence;
    m_file.write(JsonLines::runLine(m_line, sequence, context));
}

void JsonLinesReport::exchangeDone(const Step &step, const Exchange &exchange)
{
    m_file.write(JsonLines::exchangeLine(m_line, step, exchange));
}

void JsonLinesReport::stepDone(const StepResult &result)
{
    m_file.write(JsonLines::stepLine(m_line, result));
}

void JsonLinesReport::runDone(const RunSummary &summary)
{
    m_file.write(JsonLines::summaryLine(m_line, *m_sequence, summary));
}
