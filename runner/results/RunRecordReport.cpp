#include "RunRecordReport.h"

#include "ExpectationKeys.h"
#include "Expectations.h"
#include "QuotedText.h"
#include "RandomUuid.h"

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
    if (codeAsExpected(step.expect, exchange.code))
        ++m_attemptFailedOnLimits;
    else
        m_attemptFailures.add(exchange.code, exchange.errorText);
}

void RunRecordReport::stepDone(const StepResult &result)
{
    StepRow row;
    row.stepId = randomUuid();
    row.number = result.index;
    row.part = result.step->part;
    row.name = result.step->name;
    row.call = result.step->call;
    row.attempt = result.attempt;
    row.lastAttempt = result.lastAttempt;
    row.verdict = result.verdict;
    row.exchanges = result.exchanges;
    row.failed = result.failed;
    row.notMade = result.notMade;
    row.moreReasons = result.moreReasons;
    row.missedBeats = result.missedBeats;
    row.duration = result.duration;
    row.waited = result.waited;
    row.callTimes = result.callTimes;
    for (const MeasurementResult &measurement : result.measurements)
        row.measurements.push_back(
            {randomUuid(), std::string(ExpectationKeys[measurement.key].name), measurement});
    for (const auto &[code, failures] : m_attemptFailures.kept())
        row.failures.push_back(
            {randomUuid(), FailureRow::Kind::Code, code, failures.text, failures.count});
    if (const FailuresByCode::Others &others = m_attemptFailures.others(); others.count > 0)
        row.failures.push_back({randomUuid(), FailureRow::Kind::OtherCodes, std::nullopt,
                                (others.atLeast ? "at least " : "") + std::to_string(others.codes)
                                    + " other codes",
                                others.count});
    if (m_attemptFailedOnLimits > 0)
        row.failures.push_back({randomUuid(), FailureRow::Kind::Limits, std::nullopt, "",
                                m_attemptFailedOnLimits});
    m_attemptFailures = {};
    m_attemptFailedOnLimits = 0;
    if (!m_record.firstFailure && result.lastAttempt && result.verdict == Verdict::Fail) {
        std::string failure = numberedStep(result.index, *result.step);
        if (!result.step->name.empty())
            failure += " " + quoted(result.step->name);
        m_record.firstFailure
            = failure + ": " + (result.reasons.empty() ? "failed" : result.reasons.front());
    }
    m_record.steps.push_back(std::move(row));
}

void RunRecordReport::runDone(const RunSummary &summary)
{
    m_record.summary = summary;
    if (!m_record.firstFailure && summary.libraryFailure)
        m_record.firstFailure = *summary.libraryFailure;
}
