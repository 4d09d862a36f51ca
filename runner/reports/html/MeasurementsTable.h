#pragma once

#include "MeasurementResult.h"

#include <string>
#include <vector>

// A step's measurements as a table of their own, one row each: its name and
// unit, n, min, mean, max, σ, Cpk, the values that missed and its limits,
// in the texts the terminal shows them in. Names and units are escaped, so
// none of them can be markup. Empty for a step that measures nothing.
std::string measurementsTable(const std::vector<MeasurementResult> &measurements);
