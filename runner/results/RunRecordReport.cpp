/*
 * Collects the record of a run while it goes on. Failed exchanges are counted until their step
 * attempt ends, when stepDone() turns them into rows and starts the count anew, so an attempt's
 * exchanges must be told before its stepDone().
 */
#include "RunRecordReport.h"

#include "Expectations.h"
#include "QuotedText.h"

void RunRecordReport::runStarted(const Sequence &sequence, const RunContext &context)
{
    m_record.context = context;
    m_record.sequenceName = sequence.name;
    m_record.parameters = sequence.parameters;
}

// As the run counts them: an unfinished exchange has no code and missed no
// limit.
void RunRecordReport::exchangeDone(const Step &step, const Exchange &exchange)
{
    if (exchange.passed() || !exchange.finished())
        return;
    // It failed with the code the step expects, so the limits are what it missed.
    if (codeAsExpected(step.expect, exchange.code))
        ++m_attemptFailures.onLimits;
    else
        m_attemptFailures.byCode.add(exchange.code, exchange.errorText);
}

void RunRecordReport::stepDone(const StepResult &result)
{
    addStepRows(m_record.stepRows, m_record.context.runId, result, m_attemptFailures);
    m_attemptFailures = {};
    // An attempt that is tried again does not count as the run's failure.
    if (!m_record.firstFailure && result.lastAttempt && result.verdict == Verdict::Fail) {
        std::string failure = numberedStep(result.index, *result.step);
        if (!result.step->name.empty())
            failure += " " + quoted(result.step->name);
        m_record.firstFailure
            = failure + ": " + (result.reasons.empty() ? "failed" : result.reasons.front());
    }
}

void RunRecordReport::runDone(const RunSummary &summary)
{
    m_record.summary = summary;
    // A step's failure noted earlier goes before the library's.
    if (!m_record.firstFailure && summary.libraryFailure)
        m_record.firstFailure = *summary.libraryFailure;
}
