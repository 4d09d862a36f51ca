/*
 * Passes each event of a run on to the reports one after another within the caller's own call, so
 * a slow report holds up the run and an exception from one keeps the event from those after it.
 */
#include "RunReport.h"

void RunReports::runStarted(const Sequence &sequence, const RunContext &context)
{
    for (RunReport *report : m_reports)
        report->runStarted(sequence, context);
}

void RunReports::exchangeDone(const Step &step, const Exchange &exchange)
{
    for (RunReport *report : m_reports)
        report->exchangeDone(step, exchange);
}

void RunReports::stepDone(const StepResult &result)
{
    for (RunReport *report : m_reports)
        report->stepDone(result);
}

void RunReports::runDone(const RunSummary &summary)
{
    for (RunReport *report : m_reports)
        report->runDone(summary);
}
