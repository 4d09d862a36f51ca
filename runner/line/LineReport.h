#pragma once

#include "LineRows.h"
#include "ResultsTarget.h"

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

// --line-report: the page of the runs CHOICE names in the results' database
// TARGET, written whole to PAGE. The database is only read: an SQLite file
// that is missing is not made. CHOICE_TEXTS are the choice as given, for the
// page. Each problem is told on ERRORS.
enum class LineReportEnd { Made, Refused, Unwritten };
LineReportEnd makeLineReport(const ResultsTarget &target, const LineChoice &choice,
                   const std::vector<std::pair<std::string, std::string>> &choiceTexts,
                   const std::string &page, std::chrono::milliseconds timeout,
                   std::ostream &errors);
