/*
 * Tries the database first, on a worker held to one deadline, and writes the rows to the target's
 * spool folder only when no store succeeded in time. A store that worked goes on to send what
 * waited in that same folder.
 */
#include "KeepRun.h"

#include "DeadlineWork.h"
#include "ResultsDatabase.h"
#include "Spool.h"

KeptRun keepRun(const ResultsTarget &target, const RunRows &rows,
                const std::filesystem::path &spoolRoot, std::chrono::milliseconds timeout)
{
    KeptRun kept;
    const Deadline deadline = std::chrono::steady_clock::now() + timeout;
    // Target and rows are captured by copy, since a worker left behind at the deadline may still
    // use them after this function has returned.
    const std::optional<ResultsStore> store = doBefore<ResultsStore>(
        deadline, [target, rows, timeout] { return storeResults(target, rows, timeout); });
    if (store && store->stored) {
        // The callback hands over the deadline already running: of a 10 s timeout, a store that
        // took 7 s leaves 3 s.
        if (!spoolRoot.empty())
            kept.spool = sendSpooled(target, spoolFolder(spoolRoot, target), timeout,
                                     [deadline] { return deadline; });
        return kept;
    }
    kept.failure = store ? store->failure : unansweredText(target, timeout);
    if (spoolRoot.empty()) {
        kept.kind = KeptRun::Kind::Lost;
        kept.spoolFailure = "no folder for it: the environment names none (XDG_STATE_HOME, "
                            "HOME or LOCALAPPDATA); give one with --spool DIR";
        return kept;
    }
    const Spooled spooled = spoolRun(spoolFolder(spoolRoot, target), rows);
    if (!spooled.failure.empty()) {
        kept.kind = KeptRun::Kind::Lost;
        kept.spoolFailure = spooled.failure;
        return kept;
    }
    kept.kind = KeptRun::Kind::Spooled;
    kept.spooled = spooled.file;
    return kept;
}
