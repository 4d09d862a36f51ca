/*
 * Replays a stored log into a report by reading the file line by line and turning each line back
 * into the call a live run would make. LineReader splits the file, and RunLogReplay::line parses a
 * line, updates the open attempt of its step and the running summary, then tells the report. The
 * run line must come first, since its steps size the tables that later lines index. When the lines
 * run out without a summary, breakOff closes what is still open.
 */
#include "RunLog.h"

#include "Expectations.h"
#include "FileByName.h"
#include "QuotedText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// A log's lines one at a time, so that a night's log of hundreds of
// megabytes is never in memory whole.
class LineReader
{
public:
    explicit LineReader(std::FILE *file) : m_file(file) {}

    // The next line without its line end, valid until the next; none at the
    // end or on a failed read.
    std::optional<std::string_view> next()
    {
        m_line.clear();
        m_ended = false;
        char buffer[8192];
        // fgets gives at most 8191 characters at a time, so a longer line is put together over
        // several rounds until a piece ends in '\n'.
        while (std::fgets(buffer, sizeof buffer, m_file)) {
            m_line += buffer;
            if (m_line.back() == '\n') {
                m_line.pop_back();
                if (!m_line.empty() && m_line.back() == '\r')
                    m_line.pop_back();
                return m_line;
            }
        }
        // Nothing more can be read. Whatever was gathered is a last line without a line end; a
        // file that closes with a line end leaves nothing here.
        if (m_line.empty())
            return std::nullopt;
        m_ended = true;
        return m_line;
    }
    // Whether the line last given is the file's last, without a line end.
    bool atEndWithoutLineEnd() const { return m_ended; }

private:
    std::FILE *m_file;
    bool m_ended = false;
    std::string m_line;   // its room kept from one line to the next
};

// "181,403": a count a person reads at a glance.
std::string groupedDigits(uint64_t count)
{
    std::string digits = std::to_string(count);
    // Works from the right, so the places still to come do not shift: 1234567 becomes 1234,567 and
    // then 1,234,567.
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

} // namespace

void RunLogReplay::line(std::string_view text)
{
    m_line.parse(text);
    const std::string_view type = JsonLines::typeOf(m_line);
    if (m_ended)
        throw std::invalid_argument("a line after the run's summary; a log holds one run");
    // Past this check m_run is set for every type but "run", so the branches below use it without
    // asking.
    if (!m_run && type != "run")
        throw std::invalid_argument("the log does not begin with the run's \"run\" line");
    if (type == "run") {
        if (m_run)
            throw std::invalid_argument("a second \"run\" line; a log holds one run");
        m_run = JsonLines::readRun(m_line);
        const std::size_t steps = m_run->sequence.steps.size();
        m_attempts.assign(steps, std::nullopt);
        m_told.assign(steps, false);
        m_summary.name = m_run->sequence.name;
        m_summary.steps = steps;
        m_lastMoment = m_run->context.startedAt;
        m_lastTold = Told::Run;
        m_report.runStarted(m_run->sequence, m_run->context);
    } else if (type == "exchange") {
        Exchange exchange = JsonLines::readExchange(m_line);
        const Step &step = stepOf(exchange.step);
        // Its values are found and counted by its step's measurements.
        if (exchange.call != step.call)
            throw std::invalid_argument("\"call\" " + std::string(callName(exchange.call))
                                        + " is not step " + std::to_string(exchange.step)
                                        + "'s, which calls " + callName(step.call));
        // Must come before the tally, the failure count and the report, which are all handed this
        // exchange. An unfinished one is not measured.
        if (exchange.finished())
            exchange.measured = measuredValues(step.expect, exchange);
        std::optional<AttemptTally> &attempt = m_attempts[exchange.step - 1];
        if (!attempt)
            attempt.emplace(exchange.step, step, exchange.attempt);
        attempt->add(exchange);
        attempt->result().missedBeats += exchange.missedBeats;
        countFailure(m_summary, step.expect, exchange);
        // The moment the exchange ended, kept only if it is later than those before, so that lines
        // out of order never move it back. The cast gives both arguments of std::max the same
        // type.
        m_lastMoment = std::max(m_lastMoment, exchange.startedAt
                                                  + std::chrono::duration_cast<
                                                      std::chrono::system_clock::duration>(
                                                      exchange.callTime));
        m_lastTold = Told::Exchange;
        m_lastStep = exchange.step;
        m_lastExchange = exchange.index;
        m_lastAttempt = exchange.attempt;
        m_report.exchangeDone(step, exchange);
    } else if (type == "step") {
        StepResult result = JsonLines::readStep(m_line, m_run->sequence);
        std::optional<AttemptTally> &attempt = m_attempts[result.index - 1];
        // Must be read before the reset below discards the tally. A step line with no exchange
        // before it gets empty call times.
        result.callTimes = attempt ? attempt->result().callTimes : CallTimes();
        // The exchanges after it are its next attempt's.
        attempt.reset();
        m_told[result.index - 1] = true;
        addAttempt(m_summary, result);
        // A step tried three times adds three attempts but one verdict, that of its last.
        if (result.lastAttempt)
            addStepVerdict(m_summary, result);
        m_lastTold = Told::Step;
        m_lastStep = result.index;
        m_lastAttempt = result.attempt;
        m_lastOfAttempts = result.lastAttempt;
        m_report.stepDone(result);
    } else if (type == "summary") {
        RunSummary summary = JsonLines::readSummary(m_line);
        // The figures are the summary line's own, but for the call times, which come from the
        // lines told before it.
        summary.callTimes = m_summary.callTimes;
        summary.callTimesByCall = m_summary.callTimesByCall;
        m_report.runDone(summary);
        m_ended = true;
    } else {
        throw std::invalid_argument("\"type\" " + ::quoted(type) + " is none the runner writes");
    }
}

void RunLogReplay::breakOff(bool lastLineCut)
{
    const std::vector<Step> &steps = m_run->sequence.steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::optional<AttemptTally> &attempt = m_attempts[i];
        if (!attempt)
            continue;
        StepResult result = attempt->tallied();
        result.verdict = Verdict::Interrupted;
        // With 500 to send and 181 exchanges told, 319 were not made. The min keeps the difference
        // from going below zero when more exchanges were told than the count.
        if (steps[i].call == Call::Send)
            result.notMade = steps[i].count - std::min(result.exchanges, steps[i].count);
        attempt.reset();
        // Marked so that the loop below does not also count the step as not run.
        m_told[i] = true;
        addAttempt(m_summary, result);
        m_report.stepDone(result);
    }
    // A step before the last the log tells of was left out by the run, for
    // a reason only the summary would have given.
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (!m_told[i])
            addNotRun(m_summary, i + 1,
                      i + 1 < m_lastStep ? "not run; the log ends before the run's summary says why"
                                         : "the log ends before it");
    m_summary.verdict = Verdict::Interrupted;
    m_summary.duration = std::max(m_lastMoment - m_run->context.startedAt,
                                  std::chrono::system_clock::duration::zero());
    m_summary.logEndsAfter = lastLineText()
                             + (lastLineCut ? " and a line cut short" : std::string());
    m_report.runDone(m_summary);
    m_ended = true;
}

// "exchange 181,403 of step 4", "the end of attempt 1 of setup step 2".
std::string RunLogReplay::lastLineText() const
{
    if (m_lastTold == Told::Run)
        return "the run's line, before its first step";
    const std::string step = numberedStep(m_lastStep, m_run->sequence.steps[m_lastStep - 1]);
    // The attempt is named from the second on, and also where attempt 1 ended with another to
    // follow; otherwise the step alone says enough.
    const bool attemptSaid = m_lastAttempt > 1 || (m_lastTold == Told::Step && !m_lastOfAttempts);
    const std::string ofAttempt
        = attemptSaid ? "attempt " + std::to_string(m_lastAttempt) + " of " + step : step;
    if (m_lastTold == Told::Step)
        return "the end of " + ofAttempt;
    return "exchange " + groupedDigits(m_lastExchange) + " of " + ofAttempt;
}

const Step &RunLogReplay::stepOf(std::size_t index) const
{
    // Steps are numbered from 1, so 0 must be turned away before the subtraction, which would
    // wrap.
    if (index < 1 || index > m_run->sequence.steps.size())
        throw std::invalid_argument("\"step\" " + std::to_string(index)
                                    + " is not a step of the run");
    return m_run->sequence.steps[index - 1];
}

ReplayedRunLog replayRunLog(const std::string &path, RunReport &report)
{
    std::FILE *opened = openFile(path, "rb");
    if (!opened)
        return {"cannot read " + ::quoted(path) + ": " + std::strerror(errno), {}};
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(opened, &std::fclose);
    LineReader lines(file.get());
    RunLogReplay replay(report);
    uint64_t number = 0;
    bool lastLineCut = false;
    while (const auto line = lines.next()) {
        ++number;
        try {
            replay.line(*line);
        } catch (const std::exception &error) {
            // The line a killed run was writing, which the file ends in
            // without its line end, is cut short, not wrong.
            if (lines.atEndWithoutLineEnd() && replay.started() && !replay.ended()) {
                // A last line without a line end that still parses is told like any other. A cut
                // first line stays an error, as there is no run to break off, and so does a bad
                // line after the summary.
                lastLineCut = true;
                break;
            }
            return {::quoted(path) + " line " + std::to_string(number) + ": " + error.what(), {}};
        }
    }
    // Asked before breakOff, as a failed read also ends the loop and would otherwise pass for a
    // log that breaks off.
    if (std::ferror(file.get()))
        return {"cannot read " + ::quoted(path) + ": " + std::strerror(errno), {}};
    // A first line that is not a run's has already returned above, so only a file without lines
    // comes here.
    if (!replay.started())
        return {::quoted(path) + " holds no run: it is empty", {}};
    if (!replay.ended()) {
        replay.breakOff(lastLineCut);
        return {{}, replay.logEndsAfter()};
    }
    return {};
}
