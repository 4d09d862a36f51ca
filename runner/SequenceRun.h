#pragma once

#include "Exchange.h"
#include "RunReport.h"
#include "RunResults.h"
#include "Sequence.h"
#include "TCellBuffer.h"

#include <optional>
#include <span>

// Runs a sequence's steps against the device library, one call at a time,
// and tells each report what happened. The run goes on after a failed step
// unless that step stops it; a stop request ends it after the call in
// progress. At the end a session left open is closed, as "Konec" closes it:
// one Done, without asking for its text.
class SequenceRun
{
public:
    SequenceRun(const Sequence &sequence, std::span<RunReport *const> reports);

    RunSummary run();

private:
    StepResult runStep(std::size_t index, const Step &step);
    void runSends(const Step &step, StepResult &result);
    void exchange(const Step &step, StepResult &result, uint64_t index);
    void callLibrary(const Step &step, Exchange &exchange);
    void closeSession(RunSummary &summary);

    const Sequence &m_sequence;
    std::span<RunReport *const> m_reports;
    RunSummary m_summary;
    // What the program lends the library, kept from call to call as the
    // window keeps its variables.
    uint32_t m_handle = 0;
    bool m_sessionOpen = false;
    LineParameters m_parameters;
    // The line parameters set or read in this session, for Ctrl+C's notice.
    std::optional<LineParameters> m_knownLine;
    TCellBuffer m_tx{};
    TCellBuffer m_rx{};
    uint32_t m_statusRegister = 0;
    uint32_t m_rxStatus = 0;
    TCellBuffer m_errorTextCells{};
};
