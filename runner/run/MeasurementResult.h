#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// One measurement of one step as every report shows it: what it is, its
// statistics over the exchanges that measured it and its limits.
struct MeasurementResult
{
    std::size_t key = 0;       // its row among the expectation keys
    std::string name;          // the measurement's, or its key's
    std::string unit;          // empty: none
    int decimals = 0;          // its values are shown with so many
    uint64_t count = 0;        // the exchanges that returned the code expected
    double min = 0;
    double mean = 0;
    double max = 0;
    std::optional<double> sd;  // the sample's (n − 1); none below two values
    // Its limits, in its unit; an exact value is both.
    std::optional<double> low;
    std::optional<double> high;
    uint64_t missed = 0;       // of COUNT, the values outside the limits
    // min(high − mean, mean − low) / 3σ, the one side where only one limit
    // is given; none below two values, for a σ of zero and for an exact
    // value.
    std::optional<double> cpk;

    bool exact() const { return low && high && *low == *high; }
};
