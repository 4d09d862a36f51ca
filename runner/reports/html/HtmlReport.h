#pragma once

#include "GroupedReasons.h"
#include "ReportFile.h"
#include "RunReport.h"
#include "StepPlots.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One self-contained HTML file that shows the run: its verdict and which
// run it was, a row per step with its measurements' statistics beside their
// limits, each repeated send's values and call times drawn against time,
// and what failed. The plots are inline SVG drawn by
// presentation attributes, so the page shows everything with scripts and
// style sheets blocked, as CI servers serve archived artifacts. Written
// whole at the end, interrupted or not; made from the run as it goes or
// from its JSON Lines log afterwards, with the same result.
class HtmlReport final : public RunReport
{
public:
    explicit HtmlReport(ReportFile &file) : m_file(file) {}

    void runStarted(const Sequence &sequence, const RunContext &context) override;
    void exchangeDone(const Step &step, const Exchange &exchange) override;
    void stepDone(const StepResult &result) override;
    void runDone(const RunSummary &summary) override;

    // What a step keeps for the report.
    struct StepRecord
    {
        std::optional<StepResult> result;   // none for a step the run did not reach
        std::unique_ptr<StepPlots> plots;   // a repeated send's, of its last attempt
        // Its reasons, each text once, of the attempt its exchanges came last
        // from: the result keeps only the first ten.
        GroupedReasons reasons;
        // The attempts before the last of a step tried again.
        std::vector<StepResult> earlierAttempts;
    };
    // The library's version as the run's first Version call gave it.
    struct LibraryVersion
    {
        uint32_t code = 0;
        std::string text;   // the version shown, the code's text, or the library's failure
        bool finished = true;
    };

private:
    ReportFile &m_file;
    const Sequence *m_sequence = nullptr;
    const RunContext *m_context = nullptr;
    std::vector<StepRecord> m_steps;
    std::optional<LibraryVersion> m_libraryVersion;
};
