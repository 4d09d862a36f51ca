#pragma once

#include "RunReport.h"

#include <span>
#include <string>

// The JSON Lines log of an earlier run, told to REPORTS as that run told its
// own reports: its start, every exchange and step, and its end. No library
// is called. PATH in UTF-8. Empty when the whole log was told; otherwise
// what is wrong with it, naming the file and the line, and the reports have
// not been told of the run's end.
std::string replayRunLog(const std::string &path, std::span<RunReport *const> reports);
