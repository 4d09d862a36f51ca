#pragma once

#include "ReportFile.h"
#include "RunReport.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// The JUnit XML that CI servers read: a test suite named after the sequence,
// a test case per step with a failure element for a failed step, an error
// element for the step whose call the device library failed or that an
// interruption cut short, and a skipped one for a step the run did not
// reach; a closing Done
// the library failed is a case of its own, with its error. The file is
// written whole at the end of the run, interrupted or not.
class JunitReport final : public EmptyRunReport
{
public:
    explicit JunitReport(ReportFile &file) : m_file(file) {}

    void runStarted(const Sequence &sequence, const RunContext &context) override;
    void stepDone(const StepResult &result) override;
    void runDone(const RunSummary &summary) override;

private:
    ReportFile &m_file;
    const Sequence *m_sequence = nullptr;
    const RunContext *m_context = nullptr;
    // Each step's result, by its number; none for a step not run.
    std::vector<std::optional<StepResult>> m_results;
    // What the attempts before each step's last said, and the time of all.
    std::vector<std::string> m_earlierAttempts;
    std::vector<std::chrono::milliseconds> m_durations;
};
