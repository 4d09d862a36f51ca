#pragma once

#include "MeasurementResult.h"

#include <string>

// A step's measurement as a person reads it, on the terminal, in JUnit and
// on the page alike: its value, or its statistics, beside its limits.

// "supply voltage 12.030 V (11.5 to 12.5)" for one value;
// "supply voltage [V]: n 500, min 12.011, mean 12.030, max 12.049, σ 0.006,
// Cpk 26.5 (11.5 to 12.5)" for many (the mean and σ of whole numbers to the
// hundredth), with "missed 3" before the limits
// where some missed them; "supply voltage [V]: no value (11.5 to 12.5)"
// where no exchange measured it.
std::string measurementText(const MeasurementResult &measurement);

// "(11.5 to 12.5)", "(at least 1)", "(at most 50)", "(exactly 9600)": the
// limits, in the measurement's unit; empty without any.
std::string measurementLimitsText(const MeasurementResult &measurement);

// "12.030": a value of the measurement, with its decimals.
std::string measurementValueText(const MeasurementResult &measurement, double value);
// "12.030", "57.40": its mean or σ, with its decimals, or to the hundredth
// where its values are whole.
std::string statisticText(const MeasurementResult &measurement, double value);

// "26.5", "1.33": a Cpk, to the hundredth below 10 and the tenth above.
std::string cpkText(double cpk);
