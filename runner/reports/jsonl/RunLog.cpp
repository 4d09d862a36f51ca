#include "RunLog.h"

#include "FileByName.h"
#include "QuotedText.h"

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
        char buffer[8192];
        while (std::fgets(buffer, sizeof buffer, m_file)) {
            m_line += buffer;
            if (m_line.back() == '\n') {
                m_line.pop_back();
                if (!m_line.empty() && m_line.back() == '\r')
                    m_line.pop_back();
                return m_line;
            }
        }
        if (m_line.empty())
            return std::nullopt;
        return m_line;
    }

private:
    std::FILE *m_file;
    std::string m_line;   // its room kept from one line to the next
};

} // namespace

void RunLogReplay::line(std::string_view text)
{
    m_line.parse(text);
    const std::string_view type = JsonLines::typeOf(m_line);
    if (m_ended)
        throw std::invalid_argument("a line after the run's summary; a log holds one run");
    if (!m_run && type != "run")
        throw std::invalid_argument("the log does not begin with the run's \"run\" line");
    if (type == "run") {
        if (m_run)
            throw std::invalid_argument("a second \"run\" line; a log holds one run");
        m_run = JsonLines::readRun(m_line);
        m_stepCallTimes.assign(m_run->sequence.steps.size(), {});
        m_report.runStarted(m_run->sequence, m_run->context);
    } else if (type == "exchange") {
        const Exchange exchange = JsonLines::readExchange(m_line);
        const Step &step = stepOf(exchange.step);
        m_stepCallTimes[exchange.step - 1].add(exchange.callTime);
        m_runCallTimes.add(exchange.callTime);
        m_runCallTimesByCall[exchange.call].add(exchange.callTime);
        m_report.exchangeDone(step, exchange);
    } else if (type == "step") {
        StepResult result = JsonLines::readStep(m_line, m_run->sequence);
        result.callTimes = m_stepCallTimes[result.index - 1];
        // The exchanges of an attempt after it are its next attempt's.
        m_stepCallTimes[result.index - 1] = {};
        m_report.stepDone(result);
    } else if (type == "summary") {
        RunSummary summary = JsonLines::readSummary(m_line);
        summary.callTimes = m_runCallTimes;
        summary.callTimesByCall = m_runCallTimesByCall;
        m_report.runDone(summary);
        m_ended = true;
    } else {
        throw std::invalid_argument("\"type\" " + ::quoted(type) + " is none the runner writes");
    }
}

const Step &RunLogReplay::stepOf(std::size_t index) const
{
    if (index < 1 || index > m_run->sequence.steps.size())
        throw std::invalid_argument("\"step\" " + std::to_string(index)
                                    + " is not a step of the run");
    return m_run->sequence.steps[index - 1];
}

std::string replayRunLog(const std::string &path, RunReport &report)
{
    std::FILE *opened = openFile(path, "rb");
    if (!opened)
        return "cannot read " + ::quoted(path) + ": " + std::strerror(errno);
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(opened, &std::fclose);
    LineReader lines(file.get());
    RunLogReplay replay(report);
    uint64_t number = 0;
    while (const auto line = lines.next()) {
        ++number;
        try {
            replay.line(*line);
        } catch (const std::exception &error) {
            return ::quoted(path) + " line " + std::to_string(number) + ": " + error.what();
        }
    }
    if (std::ferror(file.get()))
        return "cannot read " + ::quoted(path) + ": " + std::strerror(errno);
    if (!replay.started())
        return ::quoted(path) + " holds no run: it is empty";
    if (!replay.ended())
        return ::quoted(path) + " ends after line " + std::to_string(number)
               + " without the run's summary: the run did not finish, or the log is cut short";
    return {};
}
