#pragma once

#include "ReportFile.h"
#include "RunReport.h"

#include <string>
#include <vector>

// One JSON object per line for every exchange, every step run and the run:
// "type" says which ("exchange", "step", "summary"). Each line is written
// whole as soon as its object is complete.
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
    std::string m_sequenceName;
    std::vector<Parameter> m_parameters;
};
