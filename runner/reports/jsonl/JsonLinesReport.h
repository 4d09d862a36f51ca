#pragma once

#include "JsonLineWriter.h"
#include "ReportFile.h"
#include "RunReport.h"

// One JSON object per line for every exchange, every step run and the run:
// "type" says which ("run", "exchange", "step", "summary"). Each line is
// written whole as soon as its object is complete. The lines hold all that
// the HTML report shows, so that it can be made from them later.
class JsonLinesReport final : public RunReport
{
public:
    explicit JsonLinesReport(ReportFile &file) : m_file(file) {}

    void runStarted(const Sequence &sequence, const RunContext &context) override;
    void exchangeDone(const Step &step, const Exchange &exchange) override;
    void stepDone(const StepResult &result) override;
    void runDone(const RunSummary &summary) override;

private:
    ReportFile &m_file;
    const Sequence *m_sequence = nullptr;
    JsonLineWriter m_line;   // its room kept from one line to the next
};
