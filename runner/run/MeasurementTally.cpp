/*
 * Gathers the statistics of one measurement as its values come, without storing them. The
 * constructor fixes the name, unit and limits, add updates the running figures, and result derives
 * the deviation and cpk on a copy, so it can be asked for between adds.
 */
#include "MeasurementTally.h"

#include <algorithm>
#include <cmath>

MeasurementTally::MeasurementTally(std::size_t key, const Measurement &measurement,
                                   const Expected &expected)
    : m_measurement(measurement)
{
    const ExpectationKey &row = ExpectationKeys[key];
    m_result.key = key;
    m_result.name = measurementName(row, measurement);
    m_result.unit = measurementUnit(row, measurement);
    m_result.decimals = impliedDecimals(row, measurement);
    if (const auto *limit = std::get_if<Limit>(&expected))
        m_limit = *limit;
    else if (const auto *maxMs = std::get_if<double>(&expected))
        m_limit.max = *maxMs;
    // An exact value becomes both bounds, which is how MeasurementResult::exact recognises it.
    m_result.low = m_limit.equals ? m_limit.equals : m_limit.min;
    m_result.high = m_limit.equals ? m_limit.equals : m_limit.max;
}

void MeasurementTally::add(const MeasuredValue &value)
{
    MeasurementResult &r = m_result;
    ++r.count;
    if (r.count == 1) {
        r.min = r.max = r.mean = value.value;
        m_rawDecimals = value.rawDecimals;
    } else {
        r.min = std::min(r.min, value.value);
        r.max = std::max(r.max, value.value);
        // A rendering may show more decimals in one reply than in another.
        m_rawDecimals = std::max(m_rawDecimals, value.rawDecimals);
        // Welford's method: the distance from the old mean times that from the new one. For 2,
        // then 4, delta is 2, the mean becomes 3 and the sum 2 × 1 = 2, giving an sd of √2.
        const double delta = value.value - r.mean;
        r.mean += delta / double(r.count);
        m_squaredDeviations += delta * (value.value - r.mean);
    }
    if (!m_limit.meets(value.value))
        ++r.missed;
}

MeasurementResult MeasurementTally::result() const
{
    MeasurementResult r = m_result;
    if (r.count > 0)
        r.decimals = shownDecimals(m_measurement, m_rawDecimals);
    if (r.count < 2)
        return r;
    r.sd = std::sqrt(std::max(0.0, m_squaredDeviations) / double(r.count - 1));
    if (*r.sd == 0 || r.exact() || (!r.low && !r.high))
        return r;
    const double three = 3 * *r.sd;
    // At least one limit is present here, so low can be read when high is missing. With mean 10,
    // sd 1 and limits 4 and 13, the sides give 2 and 1, and cpk is 1.
    double cpk = r.high ? (*r.high - r.mean) / three : (r.mean - *r.low) / three;
    if (r.low && r.high)
        cpk = std::min(cpk, (r.mean - *r.low) / three);
    r.cpk = cpk;
    return r;
}
