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

} // namespace

SequenceRun::SequenceRun(const Sequence &sequence, const RunContext &context,
                         DeviceLibrary &library, RunReport &report)
    : m_sequence(sequence), m_context(context), m_report(report), m_deviceLibrary(library),
      m_library(m_state, library),
      m_cleanupFrom(std::size_t(std::find_if(sequence.steps.begin(), sequence.steps.end(),
                                             [](const Step &s) { return s.part == Part::Cleanup; })
                                - sequence.steps.begin()))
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
            addAttempt(m_summary, result);
            if (result.lastAttempt)
                break;
        }
        addStepVerdict(m_summary, result);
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
    AttemptTally tally(index, step, attempt);
    bool complete = true;
    setInterruptNotice(index, step);
    if (step.call == Call::Wait) {
        complete = StopRequest::sleepUntil(started + step.wait, m_endingRequests);
        tally.result().waited = SteadyClock::now() - started;
    }
    else if (step.call == Call::Send)
        runSends(step, tally);
    else
        exchange(step, tally, 1);
    StepResult result = tally.tallied();
    if (step.call != Call::Wait)
        complete = result.exchanges == (step.call == Call::Send ? step.count : 1);
    result.duration = SteadyClock::now() - started;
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
void SequenceRun::runSends(const Step &step, AttemptTally &tally)
{
    StepResult &result = tally.result();
    RepeatClock beat(step.interval);
    beat.start(SteadyClock::now());
    exchange(step, tally, 1);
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
        exchange(step, tally, index, beat.mergedTicks() - missedBefore);
        missedBefore = beat.mergedTicks();
    }
    result.missedBeats = beat.mergedTicks();
    result.notMade = step.count - result.exchanges;
}

void SequenceRun::exchange(const Step &step, AttemptTally &tally, uint64_t index,
                           uint64_t missedBeats)
{
    Exchange exchange;
    static_cast<LibraryExchange &>(exchange) = callLibrary(step);
    exchange.step = tally.result().index;
    exchange.index = index;
    exchange.attempt = tally.result().attempt;
    exchange.call = step.call;
    exchange.missedBeats = missedBeats;
    if (exchange.finished()) {
        m_knownLine = knownLineAfter(exchange, m_knownLine);
        exchange.failures = unmetExpectations(step.expect, exchange);
        exchange.measured = measuredValues(step.expect, exchange);
    } else {
        // Nothing came back to hold to the step's expectations: the library
        // failed, and the run makes no call after this one.
        exchange.failures = {*exchange.libraryFailure};
        m_summary.libraryFailure = exchange.libraryFailure;
    }
    tally.add(exchange);
    countFailure(m_summary, step.expect, exchange);
    m_report.exchangeDone(step, exchange);
}

// What Ctrl+C answers while step INDEX runs: what follows it, the cleanup
// first where one is still ahead.
void SequenceRun::setInterruptNotice(std::size_t index, const Step &step)
{
    const std::span<const Step> steps = m_sequence.steps;
    const CleanupAhead cleanup = cleanupAhead(steps.subspan(std::max(index - 1, m_cleanupFrom)),
                                              m_knownLine, m_context.callLimit);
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
