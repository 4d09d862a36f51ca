#pragma once

#include "LibraryLoader.h"

#include <ostream>
#include <string>
#include <vector>

// Where the runner writes for a person: standard output and error, and
// whether standard output is a terminal.
struct Console
{
    std::ostream &out;
    std::ostream &errors;
    bool interactive = false;
};

// The exit codes a shell or a CI job tests.
enum RunExitCode : int {
    EveryStepPassed = 0,
    AStepFailed = 1,
    // A usage error, a sequence file that cannot be read or is invalid, a
    // device library that cannot be loaded or lacks an entry point, or an
    // output that cannot be created: always before any library call.
    UsageError = 2,
    Interrupted = 3,
    // A report could not be written whole (a full disk, a closed pipe): the
    // run went on, but its verdict did not reach every report.
    AReportIsIncomplete = 4,
    // The device library failed (its process ended, or a call overran its
    // limit): no call was made after it, and every report says so.
    TheLibraryFailed = 5,
};

// The whole program after its start: ARGUMENTS in UTF-8, the program's name
// first. Reads and checks the sequence, gets the device library from
// LOAD_LIBRARY (with --library's path, or an empty one), opens every
// output, then runs.
int runRunner(const std::vector<std::string> &arguments, Console console,
              const LibraryLoader &loadLibrary);
