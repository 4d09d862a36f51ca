#pragma once

#include "ResultsTarget.h"
#include "RunRows.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The spool: the runs that could not be stored into a target, each one
// file of its rows (SpoolJson.h), "<run_id>.json", in the target's own
// folder, until a runner stores them. A file is claimed by renaming it to
// "<run_id>.json.claimed-<process id>" before it is sent, so that two
// runners never send one, and removed once its transaction committed. A
// claim whose process no longer runs is taken back; a file that cannot be
// read as a run is renamed aside ("<run_id>.json.unreadable"), never
// removed.

// The folder under ROOT of TARGET's spool: named by the SHA-256 of the
// target as it is shown, its passwords masked, so that none is in a name.
std::filesystem::path spoolFolder(const std::filesystem::path &root, const ResultsTarget &target);

// The spools' folder by default, under the user's local state: on Linux
// "$XDG_STATE_HOME/morv2744-test/spool", "~/.local/state/morv2744-test/spool"
// where it is unset or empty, on Windows "%LOCALAPPDATA%\morv2744-test\spool";
// empty when the environment names no such folder.
std::filesystem::path defaultSpoolRoot();

// GIVEN (--spool's folder, in UTF-8) or else defaultSpoolRoot().
std::filesystem::path spoolRoot(const std::optional<std::string> &given);

#ifndef _WIN32
// The Linux rule, of the two variables' values (null where unset).
std::filesystem::path stateSpoolRoot(const char *xdgStateHome, const char *home);
#endif

// A run written into FOLDER (made with its parents where missing): whole,
// beside under a temporary name, read back, then renamed. FILE is where it
// waits; otherwise FAILURE says why it could not be written.
struct Spooled
{
    std::filesystem::path file;
    std::string failure;
};
Spooled spoolRun(const std::filesystem::path &folder, const RunRows &rows);

// The runs that wait in FOLDER, oldest first, after taking back the claims
// of runners that no longer run and removing the temporaries they left.
std::vector<std::filesystem::path> waitingRuns(const std::filesystem::path &folder);

// FILE claimed for this process; none when another runner claimed it first.
std::optional<std::filesystem::path> claimRun(const std::filesystem::path &file);

// The claimed file put back to wait as FILE again.
void releaseRun(const std::filesystem::path &claimed, const std::filesystem::path &file);

// The claimed file renamed aside as FILE's unreadable copy, never over
// another: the name it has now, or none when it could not be renamed.
std::optional<std::filesystem::path> setAside(const std::filesystem::path &claimed,
                                              const std::filesystem::path &file);

// The bytes of a spool's file; none when it cannot be read.
std::optional<std::string> spoolFileBytes(const std::filesystem::path &path);

// A path in UTF-8, for a message.
std::string pathText(const std::filesystem::path &path);
