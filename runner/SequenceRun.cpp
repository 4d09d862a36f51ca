/*
 * Runs a sequence's steps in order against the device library and tells every report what
 * happened. run() passes each step to runStep(), which waits, repeats sends or makes one exchange;
 * exchange() has callLibrary() make the call, judges the outcome and adds it to the step's result
 * and the run's summary. The handle, the buffers and the open-session flag are members, so they
 * carry over from one step to the next. Reports hear of the run's start, then each exchange before
 * its step, then the run's end.
 */
#include "SequenceRun.h"

#include "CallTime.h"
#include "ResultLine.h"
#include "Expectations.h"
#include "LibraryText.h"
#include "Morv2744.h"
#include "NumberText.h"
#include "ReplyRenderings.h"
#include "RepeatClock.h"
#include "ShownText.h"
#include "StopRequest.h"

#include <chrono>

namespace {

using SteadyClock = std::chrono::steady_clock;

// The reasons a step keeps word for word; the rest it counts.
constexpr std::size_t KeptReasons = 10;

// Machine outputs use the decimal point whatever the locale.
constexpr std::string_view DecimalPoint = ".";

} // namespace

// The span owns neither the array nor the reports, so both must outlive the run; the pointers are
// used without a null test.
SequenceRun::SequenceRun(const Sequence &sequence, std::span<RunReport *const> reports)
    : m_sequence(sequence), m_reports(reports)
{
}

RunSummary SequenceRun::run()
{
    const auto started = SteadyClock::now();
    // Cleared before the first step because exchange() adds to this member while the steps run.
    m_summary = {};
    m_summary.name = m_sequence.name;
    m_summary.steps = m_sequence.steps.size();
    for (RunReport *report : m_reports)
        report->runStarted(m_sequence);
    bool stopped = false;
    for (std::size_t i = 0; i < m_sequence.steps.size(); ++i) {
        // After a stop the loop goes on only to count: if step 2 of 5 fails and stops the run,
        // notRun ends at 3.
        if (stopped || StopRequest::requested()) {
            ++m_summary.notRun;
            continue;
        }
        const StepResult result = runStep(i + 1, m_sequence.steps[i]);
        for (RunReport *report : m_reports)
            report->stepDone(result);
        m_summary.exchanges += result.exchanges;
        m_summary.failedExchanges += result.failed;
        m_summary.callTimes.add(result.callTimes);
        m_summary.missedBeats += result.missedBeats;
        // An interrupted step counts as neither passed nor failed.
        if (result.verdict == Verdict::Pass)
            ++m_summary.passed;
        else if (result.verdict == Verdict::Fail)
            ++m_summary.failed;
        stopped = result.verdict == Verdict::Fail && m_sequence.steps[i].stopOnFailure;
    }
    // Reached after a stop or a failure too, so a session left open is still closed. It comes
    // before the duration and runDone, so that both take in the closing call.
    closeSession(m_summary);
    m_summary.duration = SteadyClock::now() - started;
    // A stop request outranks failures: the run is then Interrupted even if steps have failed.
    if (StopRequest::requested())
        m_summary.verdict = Verdict::Interrupted;
    else if (m_summary.failed > 0)
        m_summary.verdict = Verdict::Fail;
    for (RunReport *report : m_reports)
        report->runDone(m_summary);
    return m_summary;
}

StepResult SequenceRun::runStep(std::size_t index, const Step &step)
{
    const auto started = SteadyClock::now();
    StepResult result;
    result.index = index;
    // Points into the sequence, which must therefore outlive the result.
    result.step = &step;
    bool complete = true;
    if (step.call == Call::Wait)
        complete = StopRequest::sleepUntil(started + step.wait);
    else if (step.call == Call::Send)
        runSends(step, result);
    else
        exchange(step, result, 1);
    // A repeat cut short shows in its count: 4 exchanges of 10 asked for leave the step
    // incomplete. The other calls make exactly one.
    if (step.call != Call::Wait)
        complete = result.exchanges == (step.call == Call::Send ? step.count : 1);
    result.duration = SteadyClock::now() - started;
    // With maxFailed 2, the third failed exchange fails the step. This is tested first, so a step
    // with too many failures is Fail even when it was also cut short.
    if (result.failed > step.expect.maxFailed)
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
    // Starts at 2 because the first send went out above; a count of 1 skips the loop.
    for (uint64_t index = 2; index <= step.count && !StopRequest::requested(); ++index) {
        // Asks the clock again after each sleep, so a send goes out only once its tick has been
        // taken. The break leaves just this inner loop, hence the second look at the stop request
        // before sending.
        while (!beat.takeDueTick(SteadyClock::now()))
            if (!StopRequest::sleepUntil(SteadyClock::now()
                                         + beat.untilNextTick(SteadyClock::now())))
                break;
        if (StopRequest::requested())
            break;
        exchange(step, result, index);
    }
    result.missedBeats = beat.mergedTicks();
}

// Makes one call and books it in both the step's result and the run's summary, passed or not,
// before the reports see it.
void SequenceRun::exchange(const Step &step, StepResult &result, uint64_t index)
{
    Exchange exchange;
    exchange.step = result.index;
    exchange.index = index;
    exchange.call = step.call;
    callLibrary(step, exchange);
    exchange.failures = unmetExpectations(step.expect, exchange);
    ++result.exchanges;
    result.callTimes.add(exchange.callTime);
    if (!exchange.passed()) {
        ++result.failed;
        // A failed exchange is booked in one of two ways: the code was as expected but another
        // limit was missed, or the code itself was wrong. The latter are grouped by code, with the
        // text of the latest one.
        if (codeAsExpected(step.expect, exchange.code)) {
            ++m_summary.failedOnLimits;
        } else {
            CodeFailures &byCode = m_summary.failuresByCode[exchange.code];
            byCode.text = exchange.errorText;
            ++byCode.count;
        }
        // The cap is for the whole step and counts reasons, not exchanges: of 12 reasons, 10 are
        // kept and moreReasons becomes 2. A long repeat thus cannot grow the list without end.
        for (const std::string &failure : exchange.failures) {
            if (result.reasons.size() < KeptReasons)
                result.reasons.push_back("exchange " + std::to_string(index) + ": " + failure);
            else
                ++result.moreReasons;
        }
    }
    for (RunReport *report : m_reports)
        report->exchangeDone(step, exchange);
}

// Each call is timed alone: the texts asked after it are not part of it.
void SequenceRun::callLibrary(const Step &step, Exchange &exchange)
{
    exchange.startedAt = std::chrono::system_clock::now();
    // Taken before the call because Done is given the handle's address; the exchange keeps the
    // handle as it was passed in. Init replaces it below with the one it got.
    exchange.handle = m_handle;
    switch (step.call) {
    case Call::Version: {
        const CallTimer timer;
        exchange.code = MORV2744_Version(&exchange.version);
        exchange.callTime = timer.elapsed();
        exchange.shownVersion = NumberText::fixedHundredths(exchange.version, 4, 2, DecimalPoint);
        break;
    }
    case Call::Init: {
        const CallTimer timer;
        exchange.code = MORV2744_Init(&m_handle);
        exchange.callTime = timer.elapsed();
        exchange.handle = m_handle;
        // A later Init that fails does not clear the flag, so a session opened earlier is still
        // closed at the end.
        m_sessionOpen = m_sessionOpen || exchange.code == 0;
        break;
    }
    case Call::SetConfig: {
        exchange.parameters = step.parameters;
        const CallTimer timer;
        exchange.code = MORV2744_SetConfig(m_handle, step.parameters.baud, step.parameters.timeout,
                                           step.parameters.repetitions);
        exchange.callTime = timer.elapsed();
        break;
    }
    case Call::GetConfig: {
        const CallTimer timer;
        exchange.code = MORV2744_GetConfig(m_handle, &m_parameters.baud, &m_parameters.timeout,
                                           &m_parameters.repetitions);
        exchange.callTime = timer.elapsed();
        exchange.parameters = m_parameters;
        break;
    }
    case Call::Send: {
        // Copied before the timer starts, so only the library call is measured.
        std::copy(step.message.begin(), step.message.end(), m_tx.begin());
        exchange.sent = step.message;
        const CallTimer timer;
        exchange.code = MORV2744_Send(m_handle, m_tx.data(), m_rx.data(), &m_statusRegister,
                                      &m_rxStatus);
        exchange.callTime = timer.elapsed();
        break;
    }
    case Call::Done: {
        const CallTimer timer;
        exchange.code = MORV2744_Done(&m_handle);
        exchange.callTime = timer.elapsed();
        // The library holds the session over whatever the code says.
        m_sessionOpen = false;
        break;
    }
    case Call::Wait: break;
    }
    exchange.errorText = errorText(exchange.code, m_errorTextCells);
    // Only a send has a reply to record and render.
    if (step.call != Call::Send)
        return;
    exchange.reply = {m_rx[0], m_rx[1], m_rx[2], m_rx[3]};
    exchange.statusRegister = m_statusRegister;
    exchange.rxStatus = m_rxStatus;
    exchange.rxStatusText = errorText(m_rxStatus, m_errorTextCells);
    const std::string characters = libraryTextToUtf8(replyCharacters(exchange.reply));
    exchange.shown = {std::string(upToFirstZero(decimalList(exchange.reply))),
                      std::string(upToFirstZero(hexadecimalWord(exchange.reply))),
                      std::string(upToFirstZero(packedDecimalText(exchange.reply, DecimalPoint))),
                      std::string(upToFirstZero(characters))};
}

// Sends the Done that the steps left out, and does nothing if no session is open. Its outcome goes
// to closingDone alone: it is not counted as an exchange and does not change the verdict.
void SequenceRun::closeSession(RunSummary &summary)
{
    if (!m_sessionOpen)
        return;
    ClosingDone done;
    done.startedAt = std::chrono::system_clock::now();
    done.handle = m_handle;
    const CallTimer timer;
    done.code = MORV2744_Done(&m_handle);
    done.callTime = timer.elapsed();
    m_sessionOpen = false;
    summary.closingDone = done;
}
