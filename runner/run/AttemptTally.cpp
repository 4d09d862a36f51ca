#include "AttemptTally.h"

namespace {

// The reasons a step keeps word for word; the rest it counts.
constexpr std::size_t KeptReasons = 10;

} // namespace

AttemptTally::AttemptTally(std::size_t index, const Step &step, uint64_t attempt)
{
    m_result.index = index;
    m_result.step = &step;
    m_result.attempt = attempt;
    for (std::size_t key = 0; key < ExpectationKeyCount; ++key)
        if (const Measurement *measurement = step.expect.measurement(key);
            measurement && ExpectationKeys[key].calls.has(step.call))
            m_measurements.emplace_back(key, *measurement, *step.expect[key]);
}

void AttemptTally::add(const Exchange &exchange)
{
    // Both lists are in the keys' order.
    auto tally = m_measurements.begin();
    for (const Exchange::Measured &measured : exchange.measured) {
        while (tally->key() != measured.key)
            ++tally;
        tally->add(measured.value);
    }
    ++m_result.exchanges;
    m_result.callTimes.add(exchange.callTime);
    if (exchange.passed())
        return;
    ++m_result.failed;
    // The library's failure, which ends the run, is kept whatever came
    // before it.
    for (const std::string &failure : exchange.failures) {
        if (m_result.reasons.size() < KeptReasons || !exchange.finished())
            m_result.reasons.push_back("exchange " + std::to_string(exchange.index) + ": "
                                       + failure);
        else
            ++m_result.moreReasons;
    }
}

StepResult AttemptTally::tallied() const
{
    StepResult result = m_result;
    for (const MeasurementTally &measurement : m_measurements)
        result.measurements.push_back(measurement.result());
    return result;
}
