#pragma once

#include "ResultsTarget.h"
#include "RunRows.h"
#include "SpoolSending.h"

#include <chrono>
#include <filesystem>
#include <string>

// What became of a run at its end: stored, and then what waited in the
// target's spool sent; or kept in the spool; or, when that failed too,
// lost.
struct KeptRun
{
    enum class Kind { Stored, Spooled, Lost };

    Kind kind = Kind::Stored;
    std::string failure;              // why it was not stored, with the target
    std::filesystem::path spooled;    // where it waits
    std::string spoolFailure;         // why it could not wait there
    SpoolSent spool;                  // what was sent of the spool after it
};

// Stores ROWS into TARGET, then sends TARGET's spool under SPOOL_ROOT (an
// empty one: none known), all on workers left by TIMEOUT from now; keeps
// them in the spool when they cannot be stored.
KeptRun keepRun(const ResultsTarget &target, const RunRows &rows,
                const std::filesystem::path &spoolRoot, std::chrono::milliseconds timeout);
