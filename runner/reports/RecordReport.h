#pragma once

#include "ReportErrors.h"
#include "RunReport.h"

class RecordRow;
class TrafficRecord;

// The window's record, kept by the runner: a row for each library call in
// the window's columns, its trigger naming the step ("step 5"), and the
// closing Done's row with the trigger "end". A write that fails is told
// once to ERRORS; recording stops and the run goes on.
class RecordReport final : public EmptyRunReport
{
public:
    RecordReport(TrafficRecord &record, ReportErrors &errors);

    void exchangeDone(const Step &step, const Exchange &exchange) override;
    void runDone(const RunSummary &summary) override;

private:
    void append(const RecordRow &row);

    TrafficRecord &m_record;
    ReportErrors &m_errors;
};
