#pragma once

#include "RunRecord.h"
#include "RunReport.h"

// Gathers the run's record from its events, as every other report is told
// them, for the results' database at the run's end.
class RunRecordReport final : public RunReport
{
public:
    void runStarted(const Sequence &sequence, const RunContext &context) override;
    void exchangeDone(const Step &step, const Exchange &exchange) override;
    void stepDone(const StepResult &result) override;
    void runDone(const RunSummary &summary) override;

    const RunRecord &record() const { return m_record; }

private:
    RunRecord m_record;
    // The failed exchanges of the step attempt under way.
    AttemptFailures m_attemptFailures;
};
