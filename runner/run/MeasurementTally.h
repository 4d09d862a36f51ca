#pragma once

#include "ExpectationKeys.h"
#include "MeasuredValue.h"
#include "MeasurementResult.h"

// A step's measurement as its values come: count, mean and the sum of
// squared deviations by Welford's update, the extremes and the misses. No
// value is kept, so memory does not grow with the exchanges.
class MeasurementTally
{
public:
    // KEY's row, how the step measures it, and the limits it holds it to.
    MeasurementTally(std::size_t key, const Measurement &measurement, const Expected &expected);

    std::size_t key() const { return m_result.key; }
    void add(const MeasuredValue &value);
    MeasurementResult result() const;

private:
    MeasurementResult m_result;
    Limit m_limit;   // what the checks hold each value to
    double m_squaredDeviations = 0;
    // What the values are shown with follows from the most decimals their
    // raw values came with, so it is found once, for the result.
    Measurement m_measurement;
    int m_rawDecimals = 0;
};
