#pragma once

#include "RunReport.h"

#include <chrono>
#include <cstddef>
#include <ostream>

// What a person reads: a line per step, each failure's reason, and the
// summary. While a repeated send runs on a terminal, one progress line is
// redrawn in place; none is written to a pipe or a file.
class TerminalReport final : public RunReport
{
public:
    struct Options
    {
        bool interactive = false;   // the output is a terminal
        bool quiet = false;         // only failures and the summary
    };

    TerminalReport(std::ostream &out, Options options);

    void runStarted(const Sequence &sequence, const RunContext &context) override;
    void exchangeDone(const Step &step, const Exchange &exchange) override;
    void stepDone(const StepResult &result) override;
    void runDone(const RunSummary &summary) override;

private:
    void clearProgress();

    std::ostream &m_out;
    Options m_options;
    const Sequence *m_sequence = nullptr;
    std::size_t m_progressWidth = 0;
    uint64_t m_progressFailed = 0;
    std::chrono::steady_clock::time_point m_progressDrawn{};
};
