#include "SequenceRun.h"

#include "CallKinds.h"
#include "CallLimits.h"
#include "Expectations.h"
#include "InterruptNotice.h"
#include "RepeatClock.h"
#include "StopRequest.h"
#include "UnwrittenReply.h"

#include <algorithm>
#include <chrono>

namespace {

using SteadyClock = std::chrono::steady_clock;

// The reasons a step keeps word for word; the rest it counts.
constexpr std::size_t KeptReasons = 10;

} // namespace

SequenceRun::SequenceRun(const Sequence &sequence, const RunContext &context,
                         DeviceLibrary &library, RunReport &report)
    : m_sequence(sequence), m_context(context), m_report(report), m_deviceLibrary(library),
      m_library(m_state, library)
{
    m_library.setTextCodePage(context.libraryCodePage);
}

RunSummary SequenceRun::run()
{
    const auto started = SteadyClock::now();
    m_summary = {};
    m_summary.name = m_sequence.name;
    m_summary.steps = m_sequence.steps.size();
    m_report.runStarted(m_sequence, m_context);
    // Why the steps from here on are not run: a setup or main step that
    // stops the run, a cleanup step that stops the cleanup, a failed setup.
    std::optional<std::string> runStoppedBy;
    std::optional<std::string> cleanupStoppedBy;
    std::optional<std::string> setupFailed;
    for (std::size_t i = 0; i < m_sequence.steps.size(); ++i) {
        const Step &step = m_sequence.steps[i];
        const bool cleanup = step.part == Part::Cleanup;
        m_endingRequests = cleanup ? 2 : 1;
        std::optional<std::string> notRun;
        if (m_summary.libraryFailure)
            notRun = "the device library failed";
        else if (StopRequest::requests() >= m_endingRequests)
            notRun = cleanup ? "interrupted again" : "interrupted";
        else if (cleanup)
            notRun = cleanupStoppedBy;
        else if (runStoppedBy)
            notRun = runStoppedBy;
        else if (step.part == Part::Main)
            notRun = setupFailed;
        if (notRun) {
            addNotRun(m_summary, i + 1, *notRun);
            continue;
        }
        // A failed attempt is made again while retries are left, and the
        // last one's verdict is the step's; the run counts every attempt's
        // exchanges.
        StepResult result;
        for (uint64_t attempt = 1;; ++attempt) {
            result = runStep(i + 1, step, attempt);
            result.lastAttempt = result.verdict != Verdict::Fail || attempt > step.retry
                                 || stopped() || m_summary.libraryFailure;
            m_report.stepDone(result);
            m_summary.exchanges += result.exchanges;
            m_summary.failedExchanges += result.failed;
            m_summary.callTimes.add(result.callTimes);
            if (result.callTimes.count() > 0)
                m_summary.callTimesByCall[step.call].add(result.callTimes);
            m_summary.missedBeats += result.missedBeats;
            if (result.lastAttempt)
                break;
        }
        m_summary.passedOnRetry += result.verdict == Verdict::Pass && result.attempt > 1;
        if (result.verdict == Verdict::Pass)
            ++m_summary.passed;
        else if (result.verdict == Verdict::Fail)
            ++m_summary.failed;
        if (result.verdict != Verdict::Fail)
            continue;
        const std::string failed = numberedStep(i + 1, step) + " failed";
        if (step.part == Part::Setup && !setupFailed)
            setupFailed = failed;
        if (step.stopOnFailure && cleanup)
            cleanupStoppedBy = "an earlier cleanup step stopped the cleanup";
        else if (step.stopOnFailure && !runStoppedBy)
            runStoppedBy = "an earlier step stopped the run";
    }
    closeSession(m_summary);
    m_summary.duration = SteadyClock::now() - started;
    if (StopRequest::requested())
        m_summary.verdict = Verdict::Interrupted;
    else if (m_summary.libraryFailure)
        m_summary.verdict = Verdict::Error;
    else if (m_summary.failed > 0)
        m_summary.verdict = Verdict::Fail;
    m_report.runDone(m_summary);
    return m_summary;
}

StepResult SequenceRun::runStep(std::size_t index, const Step &step, uint64_t attempt)
{
    const auto started = SteadyClock::now();
    StepResult result;
    result.index = index;
    result.step = &step;
    result.attempt = attempt;
    bool complete = true;
    setInterruptNotice(index, step);
    m_measurements.clear();
    for (std::size_t key = 0; key < ExpectationKeyCount; ++key)
        if (const Measurement *measurement = step.expect.measurement(key);
            measurement && ExpectationKeys[key].calls.has(step.call))
            m_measurements.emplace_back(key, *measurement, *step.expect[key]);
    if (step.call == Call::Wait) {
        complete = StopRequest::sleepUntil(started + step.wait, m_endingRequests);
        result.waited = SteadyClock::now() - started;
    }
    else if (step.call == Call::Send)
        runSends(step, result);
    else
        exchange(step, result, 1);
    if (step.call != Call::Wait)
        complete = result.exchanges == (step.call == Call::Send ? step.count : 1);
    result.duration = SteadyClock::now() - started;
    for (const MeasurementTally &measurement : m_measurements)
        result.measurements.push_back(measurement.result());
    if (m_summary.libraryFailure)
        result.verdict = Verdict::Error;
    else if (result.failed > step.expect.maxFailed())
        result.verdict = Verdict::Fail;
    else if (!complete)
        result.verdict = Verdict::Interrupted;
    return result;
}

// Sends on the repeat's beat: the first at once, each next one due an
// interval after the previous one was due.
void SequenceRun::runSends(const Step &step, StepResult &result)
{
    RepeatClock beat(step.interval);
    beat.start(SteadyClock::now());
    exchange(step, result, 1);
    uint64_t missedBefore = 0;
    // A step that stops the run on its failure ends as soon as it can no
    // longer pass: the sends after it would change nothing but the time.
    const auto canStillPass = [&] {
        return !step.stopOnFailure || result.failed <= step.expect.maxFailed();
    };
    for (uint64_t index = 2; index <= step.count && !stopped() && !m_summary.libraryFailure
                             && canStillPass();
         ++index) {
        while (!beat.takeDueTick(SteadyClock::now()))
            if (!StopRequest::sleepUntil(SteadyClock::now()
                                             + beat.untilNextTick(SteadyClock::now()),
                                         m_endingRequests))
                break;
        if (stopped())
            break;
        exchange(step, result, index, beat.mergedTicks() - missedBefore);
        missedBefore = beat.mergedTicks();
    }
    result.missedBeats = beat.mergedTicks();
    result.notMade = step.count - result.exchanges;
}

void SequenceRun::exchange(const Step &step, StepResult &result, uint64_t index,
                           uint64_t missedBeats)
{
    Exchange exchange;
    static_cast<LibraryExchange &>(exchange) = callLibrary(step);
    exchange.step = result.index;
    exchange.index = index;
    exchange.attempt = result.attempt;
    exchange.call = step.call;
    exchange.missedBeats = missedBeats;
    if (exchange.finished()) {
        m_knownLine = knownLineAfter(exchange, m_knownLine);
        exchange.failures = unmetExpectations(step.expect, exchange);
        exchange.measured = measuredValues(step.expect, exchange);
        // Both lists are in the keys' order.
        auto tally = m_measurements.begin();
        for (const Exchange::Measured &measured : exchange.measured) {
            while (tally->key() != measured.key)
                ++tally;
            tally->add(measured.value);
        }
    } else {
        // Nothing came back to hold to the step's expectations: the library
        // failed, and the run makes no call after this one.
        exchange.failures = {*exchange.libraryFailure};
        m_summary.libraryFailure = exchange.libraryFailure;
    }
    ++result.exchanges;
    result.callTimes.add(exchange.callTime);
    if (!exchange.passed()) {
        ++result.failed;
        // An unfinished exchange has no code and missed no limit.
        if (exchange.finished()) {
            if (codeAsExpected(step.expect, exchange.code)) {
                ++m_summary.failedOnLimits;
            } else {
                m_summary.failuresByCode.add(exchange.code, exchange.errorText);
            }
        }
        // The library's failure, which ends the run, is kept whatever came
        // before it.
        for (const std::string &failure : exchange.failures) {
            if (result.reasons.size() < KeptReasons || !exchange.finished())
                result.reasons.push_back("exchange " + std::to_string(index) + ": " + failure);
            else
                ++result.moreReasons;
        }
    }
    m_report.exchangeDone(step, exchange);
}

// What Ctrl+C answers while step INDEX runs: what follows it, the cleanup
// first where one is still ahead.
void SequenceRun::setInterruptNotice(std::size_t index, const Step &step)
{
    const auto cleanupFrom = std::find_if(m_sequence.steps.begin() + std::ptrdiff_t(index - 1),
                                          m_sequence.steps.end(), [](const Step &s) {
                                              return s.part == Part::Cleanup;
                                          });
    const CleanupAhead cleanup = cleanupAhead(
        std::span(cleanupFrom, m_sequence.steps.end()), m_knownLine, m_context.callLimit);
    const InterruptNotices notices = interruptNotices(step.call, m_knownLine, m_state.SessionOpen,
                                                      cleanup, step.part == Part::Cleanup);
    StopRequest::setNotices(notices.first, notices.again);
}

bool SequenceRun::stopped() const
{
    return StopRequest::requests() >= m_endingRequests;
}

// The library call of the step's kind. The step's values go into the state
// the library is lent, as the window's fields go into its variables.
LibraryExchange SequenceRun::callLibrary(const Step &step)
{
    m_deviceLibrary.limitCalls(callLimit(m_knownLine, m_context.callLimit));
    switch (callKind(step.call).library.value()) {
    case LibraryCall::Version: return m_library.version();
    case LibraryCall::Init: return m_library.init();
    case LibraryCall::SetConfig:
        m_state.Baud = step.parameters.baud;
        m_state.Timeout = step.parameters.timeout;
        m_state.Retries = step.parameters.repetitions;
        return m_library.setConfig();
    case LibraryCall::GetConfig: return m_library.getConfig();
    case LibraryCall::Send: {
        std::copy(step.message.begin(), step.message.end(), m_state.TxMessage.begin());
        fillWithReplyPattern(m_state);
        LibraryExchange sent = m_library.send();
        if (replyLeftUnwritten(sent))
            forgetReply(sent);
        return sent;
    }
    case LibraryCall::Done: return m_library.done();
    }
    return {};
}

// Not after the library failed: its process, and with it the session, is gone.
void SequenceRun::closeSession(RunSummary &summary)
{
    if (!m_state.SessionOpen || summary.libraryFailure)
        return;
    StopRequest::setNotice(interruptNotice(Call::Done, m_knownLine, true));
    m_deviceLibrary.limitCalls(callLimit(m_knownLine, m_context.callLimit));
    summary.closingDone = m_library.closingDone();
    summary.libraryFailure = summary.closingDone->libraryFailure;
}
