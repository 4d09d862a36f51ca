#pragma once

#include "ResultsTarget.h"

#include <string>
#include <vector>

// Why TARGET, an SQLite file, must not be the run's database: it is the
// sequence file SEQUENCE, the device library LIBRARY (the file loaded) or
// the file of a report (REPORT_NAMES, one for each of reportKinds(), empty
// where none was asked for), however its name is spelt; a database written
// there would overwrite it. Empty when it is none of them, and for a
// connection string, which names no file.
std::string resultsFileClash(const ResultsTarget &target,
                             const std::vector<std::string> &reportNames,
                             const std::string &sequence, const std::string &library);
