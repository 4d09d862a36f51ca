#include "CheckedStreamReport.h"

#include <cerrno>
#include <cstring>
#include <utility>

CheckedStreamReport::CheckedStreamReport(RunReport &report, std::ostream &stream,
                                         std::string streamName, ReportErrors &errors)
    : m_report(report), m_stream(stream), m_streamName(std::move(streamName)), m_errors(errors)
{
}

// A stream that failed takes no more writes, so the reason is the one of
// the write that failed, as the system left it in errno.
template<typename Event>
void CheckedStreamReport::checked(Event event)
{
    if (m_failed)
        return;
    errno = 0;
    event();
    if (m_stream)
        return;
    m_failed = true;
    const std::string reason = errno != 0 ? std::strerror(errno) : "it took no more";
    m_errors.failed("writing the terminal's lines to " + m_streamName + " failed: " + reason
                    + "; the run went on without them");
}

void CheckedStreamReport::runStarted(const Sequence &sequence, const RunContext &context)
{
    checked([&] { m_report.runStarted(sequence, context); });
}

void CheckedStreamReport::exchangeDone(const Step &step, const Exchange &exchange)
{
    checked([&] { m_report.exchangeDone(step, exchange); });
}

void CheckedStreamReport::stepDone(const StepResult &result)
{
    checked([&] { m_report.stepDone(result); });
}

void CheckedStreamReport::runDone(const RunSummary &summary)
{
    checked([&] { m_report.runDone(summary); });
}
