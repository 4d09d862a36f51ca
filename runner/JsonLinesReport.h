#pragma once

#include "OutputFile.h"
#include "RunReport.h"

#include <memory>
#include <string>

// One JSON object per line for every exchange, every step run and the run:
// "type" says which ("exchange", "step", "summary"). Each line is written
// whole as soon as its object is complete.
class JsonLinesReport final : public RunReport
{
public:
    JsonLinesReport(std::unique_ptr<OutputFile> file, std::string sequenceName);

    void exchangeDone(const Step &step, const Exchange &exchange) override;
    void stepDone(const StepResult &result) override;
    void runDone(const RunSummary &summary) override;

private:
    std::unique_ptr<OutputFile> m_file;
    std::string m_sequenceName;
};
