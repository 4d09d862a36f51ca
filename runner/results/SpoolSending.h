#pragma once

#include "DeadlineWork.h"
#include "ResultsTarget.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What sending a target's spool did.
struct SpoolSent
{
    std::size_t sent = 0;      // stored now, or found stored before
    std::size_t waiting = 0;   // found and left waiting
    std::size_t setAside = 0;  // not readable as a run
    std::vector<std::string> messages;   // for a person, each a line
};

// Sends the runs that wait in FOLDER to TARGET, the oldest first, each in a
// transaction of its own (TIMEOUT the login's and SQLite's), done on a
// worker left at DEADLINE_FOR's answer, asked before each run. A run is
// removed once stored, or once found stored before; the first that cannot
// be stored ends the sending, it and those after it left waiting. A run
// another runner claimed first is that runner's.
SpoolSent sendSpooled(const ResultsTarget &target, const std::filesystem::path &folder,
                      std::chrono::milliseconds timeout,
                      const std::function<Deadline()> &deadlineFor);
