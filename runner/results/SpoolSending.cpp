/*
 * Empties a target's spool into its database, one run at a time: claim the file, read it, store
 * its rows, remove it. An unreadable file is set aside and the loop goes on, while a spent
 * deadline or a failed store ends it, since the runs after it would go to the same database. What
 * happened is gathered in counts and messages and not thrown from here.
 */
#include "SpoolSending.h"

#include "ResultsDatabase.h"
#include "Spool.h"
#include "SpoolJson.h"


namespace fs = std::filesystem;

SpoolSent sendSpooled(const ResultsTarget &target, const fs::path &folder,
                      std::chrono::milliseconds timeout,
                      const std::function<Deadline()> &deadlineFor)
{
    SpoolSent sent;
    const std::vector<fs::path> runs = waitingRuns(folder);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const fs::path &file = runs[i];
        // Counts this run too: of 5 runs, at index 2, 3 are left.
        const std::size_t left = runs.size() - i;
        const Deadline deadline = deadlineFor();
        // Asked before the claim, so that a run there is no time for keeps its waiting name.
        if (std::chrono::steady_clock::now() >= deadline) {
            sent.waiting += left;
            sent.messages.push_back("the results' database " + target.shown + ": its "
                                    + timeoutText(timeout)
                                    + " are spent; spooled runs still waiting: "
                                    + std::to_string(left));
            break;
        }
        const std::optional<fs::path> claimed = claimRun(file);
        if (!claimed)
            continue;
        // Read only after the claim and under the claimed name, as the file no longer has its old
        // one.
        const std::optional<std::string> json = spoolFileBytes(*claimed);
        const ReadRunRows read = json ? readRunRowsJson(*json) : ReadRunRows{{}, "it cannot be read"};
        if (!read.rows) {
            const std::optional<fs::path> aside = setAside(*claimed, file);
            ++sent.setAside;
            sent.messages.push_back("the spooled run " + pathText(file) + " is not one: "
                                    + read.problem + "; "
                                    + (aside ? "set aside as " + pathText(*aside)
                                             : "left as " + pathText(*claimed)));
            continue;
        }
        // The target and the rows are captured by value because the worker can be left running
        // after this call has returned.
        const std::optional<ResultsStore> store = doBefore<ResultsStore>(
            deadline, [target, rows = *read.rows, timeout] {
                return storeResults(target, rows, timeout);
            });
        // An empty STORE means no answer by the deadline. The worker may still be storing the run,
        // so its file is not released for another runner to send.
        if (!store || !store->stored) {
            // Claimed still when the worker was left: the claim is taken back
            // once this runner's process has ended.
            if (store)
                releaseRun(*claimed, file);
            sent.waiting += left;
            sent.messages.push_back((store ? store->failure : unansweredText(target, timeout))
                                    + "; spooled runs still waiting: " + std::to_string(left));
            break;
        }
        std::error_code error;
        // Removed only after the store succeeded; if the process ends in between, the claim is
        // still there for a later runner to take back.
        fs::remove(*claimed, error);
        if (error)
            sent.messages.push_back("the spooled run " + pathText(file)
                                    + " is stored, but cannot be removed: " + error.message());
        ++sent.sent;
    }
    return sent;
}
