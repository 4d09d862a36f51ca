#pragma once

#include "SingleByteCodePage.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Which run this is, for every report: what ran, on which unit, where, by
// whom and against which library. A production line files reports by it.
struct RunContext
{
    // The run's key (a UUID) in every report and in the results' database,
    // so that each report of a run finds its rows.
    std::string runId;
    std::string runnerVersion;
    std::vector<std::string> commandLine;   // the program's name first, in UTF-8
    std::string sequenceFile;               // as the command line names it
    std::string sequenceSha256;             // of the bytes that were read and run
    std::optional<std::string> unit;        // the unit's serial number
    std::optional<std::string> operatorName;
    std::string station;                    // the host's name unless one was given
    std::string libraryPath;                // the device library that was loaded
    // Every call's limit, in place of the one the line parameters give.
    std::optional<std::chrono::milliseconds> callLimit;
    // The code page the library's texts are decoded by, in place of the
    // system's; null: the system's.
    const SingleByteCodePage *libraryCodePage = nullptr;
    std::chrono::system_clock::time_point startedAt;
    // How far the run's clock was ahead of UTC, for a report made from its
    // log on another computer; empty: this computer's time zone.
    std::optional<std::chrono::minutes> shownUtcOffset;
};
