#pragma once

#include "ReportErrors.h"
#include "RunReport.h"

#include <ostream>
#include <string>

// A report written to a stream the runner does not open itself (the
// terminal's lines on standard output or error), with every event's writes
// checked as a file's are: a closed pipe or a full device is told once,
// naming the stream and the system's reason, and the run goes on without
// the report, whose exit code then says it is incomplete.
class CheckedStreamReport final : public RunReport
{
public:
    // STREAM_NAME: "standard output", in the message.
    CheckedStreamReport(RunReport &report, std::ostream &stream, std::string streamName,
                        ReportErrors &errors);

    void runStarted(const Sequence &sequence, const RunContext &context) override;
    void exchangeDone(const Step &step, const Exchange &exchange) override;
    void stepDone(const StepResult &result) override;
    void runDone(const RunSummary &summary) override;

private:
    template<typename Event>
    void checked(Event event);

    RunReport &m_report;
    std::ostream &m_stream;
    std::string m_streamName;
    ReportErrors &m_errors;
    bool m_failed = false;
};
