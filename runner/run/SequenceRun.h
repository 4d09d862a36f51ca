#pragma once

#include "AttemptTally.h"
#include "Exchange.h"
#include "LibraryCalls.h"
#include "ProgramState.h"
#include "RunReport.h"
#include "RunResults.h"
#include "Sequence.h"

#include <optional>

// Runs a sequence's steps against the device library, one call at a time,
// and tells REPORT what happened (many reports are one RunReports). The run goes on after a failed step
// unless that step stops it; one with retries is first run again, up to
// their number of times, and its last attempt's verdict is the step's. A
// stop request ends it after the call in progress. A failed setup step leaves the main steps out. The cleanup
// steps run however the steps before them ended, until a second stop
// request; a cleanup step that stops on its failure ends the cleanup. At
// the end a session left open is closed, as "Konec" closes it: one Done,
// without asking for its text. When the library fails (LibraryFailure), the
// exchange in progress is its step's last and the run's: the steps after it,
// the cleanup's too, are not run, and no session is closed.
class SequenceRun
{
public:
    SequenceRun(const Sequence &sequence, const RunContext &context, DeviceLibrary &library,
                RunReport &report);

    RunSummary run();

private:
    StepResult runStep(std::size_t index, const Step &step, uint64_t attempt);
    void runSends(const Step &step, AttemptTally &tally);
    void exchange(const Step &step, AttemptTally &tally, uint64_t index, uint64_t missedBeats = 0);
    LibraryExchange callLibrary(const Step &step);
    void closeSession(RunSummary &summary);
    void setInterruptNotice(std::size_t index, const Step &step);
    // Whether the stop requests end the step in progress: the first ends a
    // setup or main step, the second a cleanup step.
    bool stopped() const;

    const Sequence &m_sequence;
    const RunContext &m_context;
    RunReport &m_report;
    RunSummary m_summary;
    // The library itself, told each call's limit.
    DeviceLibrary &m_deviceLibrary;
    // What the program lends the library, kept from call to call as the
    // window keeps its variables.
    ProgramState m_state;
    // Real numbers are rendered with the decimal point whatever the locale:
    // the reports are read by programs.
    LibraryCalls m_library;
    // The line parameters set or read in this session, for Ctrl+C's notice.
    std::optional<LineParameters> m_knownLine;
    // The stop requests that end the part in progress.
    unsigned m_endingRequests = 1;
    // The index of the first cleanup step, or the number of steps: found
    // once, not at every step's notice.
    std::size_t m_cleanupFrom;
};
