#include "TerminalReport.h"

#include "CallTime.h"
#include "MeasurementTexts.h"
#include "QuotedText.h"
#include "ReportTexts.h"
#include "ResultLine.h"
#include "StopRequest.h"

#include <string>

namespace {

// Redrawn no more often than this, so a fast run does not spend its time
// writing to the terminal.
constexpr std::chrono::milliseconds ProgressPeriod{100};

// Columns a UTF-8 text takes, one per character.
std::size_t width(std::string_view text)
{
    std::size_t characters = 0;
    for (const char byte : text)
        characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return characters;
}

std::string padded(std::string text, std::size_t columns)
{
    const std::size_t taken = width(text);
    if (taken < columns)
        text.append(columns - taken, ' ');
    return text;
}

std::string ms(std::chrono::nanoseconds duration)
{
    return callTimeText(duration);
}

// "min 0.000, mean 18.440, p50 23.049, p99 23.060, max 23.060", in ms.
std::string callTimesText(const CallTimes &times)
{
    return "min " + ms(times.min()) + ", mean " + ms(times.mean()) + ", p50 "
           + ms(times.median()) + ", p99 " + ms(times.percentile(99)) + ", max "
           + ms(times.max());
}

// ", 49 not made": the sends a step did not make, where there are any.
std::string notMadeText(const StepResult &result)
{
    return result.notMade > 0 ? ", " + std::to_string(result.notMade) + " not made" : "";
}

} // namespace

TerminalReport::TerminalReport(std::ostream &out, Options options) : m_out(out), m_options(options)
{
}

void TerminalReport::runStarted(const Sequence &sequence, const RunContext &context)
{
    m_sequence = &sequence;
    if (m_options.quiet)
        return;
    // Every text from the sequence, the library or the command line is
    // written on one line, its control characters escaped: a name holding
    // "\r" or an escape sequence would otherwise move the cursor and write
    // over what the terminal says of it.
    m_out << (sequence.name.empty() ? std::string("The sequence") : oneLine(sequence.name)) << ": "
          << plural(sequence.steps.size(), "step") << "; ";
    if (context.unit)
        m_out << "unit " << quoted(*context.unit) << ", ";
    if (context.operatorName)
        m_out << "operator " << quoted(*context.operatorName) << ", ";
    m_out << "station " << quoted(context.station);
    for (std::size_t i = 0; i < sequence.parameters.size(); ++i)
        m_out << (i == 0 ? "; " : ", ") << oneLine(sequence.parameters[i].name) << " = "
              << oneLine(parameterText(sequence.parameters[i]));
    m_out << '\n';
}

void TerminalReport::exchangeDone(const Step &step, const Exchange &exchange)
{
    if (!m_options.interactive || step.count < 2)
        return;
    m_progressFailed = exchange.index == 1 ? 0 : m_progressFailed;
    m_progressFailed += !exchange.passed();
    const auto now = std::chrono::steady_clock::now();
    if (now - m_progressDrawn < ProgressPeriod && exchange.index != step.count)
        return;
    m_progressDrawn = now;
    const std::string line = "  " + stepAndCall(exchange.step, step) + ": "
                             + std::to_string(exchange.index) + " of "
                             + std::to_string(step.count) + ", "
                             + std::to_string(m_progressFailed) + " failed, last call "
                             + ms(exchange.callTime) + " ms";
    m_out << '\r' << padded(line, m_progressWidth) << std::flush;
    m_progressWidth = width(line);
    StopRequest::setLineOpen(true);
}

void TerminalReport::clearProgress()
{
    if (m_progressWidth == 0)
        return;
    m_out << '\r' << std::string(m_progressWidth, ' ') << '\r';
    m_progressWidth = 0;
    StopRequest::setLineOpen(false);
}

void TerminalReport::stepDone(const StepResult &result)
{
    clearProgress();
    if (m_options.quiet && result.verdict == Verdict::Pass)
        return;
    const Step &step = *result.step;
    m_out << padded(verdictWord(result.verdict), 12) << padded(std::to_string(result.index), 4)
          << padded(partPrefix(step) + oneLine(callAndName(step)), 36) << ' ';
    if (step.call == Call::Wait && result.verdict == Verdict::Interrupted)
        m_out << waitedText(result.waited, step);
    else if (step.call == Call::Wait)
        m_out << step.wait.count() << " ms";
    else if (result.exchanges == 1)
        m_out << "1 exchange, " << result.failed << " failed" << notMadeText(result) << ", call "
              << ms(result.callTimes.max()) << " ms";
    else
        m_out << plural(result.exchanges, "exchange") << ", " << result.failed << " failed"
              << notMadeText(result) << ", call ms min " << ms(result.callTimes.min()) << " median "
              << ms(result.callTimes.median()) << " max " << ms(result.callTimes.max());
    if (step.retry > 0)
        m_out << "; " << attemptText(result);
    m_out << '\n';
    for (const MeasurementResult &measurement : result.measurements)
        m_out << "    " << oneLine(measurementText(measurement)) << '\n';
    for (const std::string &reason : result.reasons)
        m_out << "    " << oneLine(reason) << '\n';
    if (result.moreReasons > 0)
        m_out << "    " << moreReasonsText(result.moreReasons) << '\n';
    m_out << std::flush;
}

void TerminalReport::runDone(const RunSummary &summary)
{
    clearProgress();
    m_out << verdictWord(summary.verdict) << ": " << summary.passed << " of " << summary.steps
          << " steps passed"
          << (summary.passedOnRetry > 0
                  ? " (" + std::to_string(summary.passedOnRetry) + " on a retry)"
                  : std::string())
          << ", " << summary.failed << " failed, " << summary.notRun << " not run; "
          << plural(summary.exchanges, "exchange") << ", " << summary.failedExchanges
          << " failed\n";
    for (const NotRunSteps &steps : summary.notRunSteps)
        m_out << "  " << oneLine(notRunText(steps, *m_sequence)) << '\n';
    // A code the library calls success beside the word "failed" would
    // contradict itself: the exchanges are counted by what they missed.
    for (const auto &[code, failures] : summary.failuresByCode.kept())
        m_out << "  unexpected code " << oneLine(resultLine(code, failures.text)) << ": "
              << failures.count << '\n';
    if (const FailuresByCode::Others &others = summary.failuresByCode.others(); others.count > 0)
        m_out << "  unexpected code, " << otherCodesText(others.codes, others.atLeast) << ": "
              << others.count << '\n';
    if (summary.failedOnLimits > 0)
        m_out << "  expected code, missed a limit: " << summary.failedOnLimits << '\n';
    m_out << "  call ms: " << callTimesText(summary.callTimes) << '\n';
    for (const auto &[call, times] : summary.callTimesByCall)
        m_out << "    " << callName(call) << ": " << callTimesText(times) << '\n';
    m_out << "  missed beats: " << summary.missedBeats;
    // A library that failed in a step's exchange said so among the step's
    // reasons; one that failed in the closing Done says so here.
    if (summary.closingDone && !summary.closingDone->finished())
        m_out << "; closing the open session failed: "
              << oneLine(*summary.closingDone->libraryFailure);
    else if (summary.closingDone)
        m_out << "; the open session closed with Done, code " << summary.closingDone->code;
    m_out << "; duration " << secondsText(summary.duration) << " s\n" << std::flush;
}
