#pragma once

#include "ExitCodes.h"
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

// The whole program after its start: ARGUMENTS in UTF-8, the program's name
// first. Reads and checks the sequence, gets the device library from
// LOAD_LIBRARY (with --library's path, or an empty one), opens every
// output, then runs.
int runRunner(const std::vector<std::string> &arguments, Console console,
              const LibraryLoader &loadLibrary);
