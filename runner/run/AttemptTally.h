#pragma once

#include "Exchange.h"
#include "MeasurementTally.h"
#include "RunResults.h"
#include "Sequence.h"

#include <vector>

// What one attempt of a step gathers from its exchanges as they come: how
// many, how many failed and their first reasons, the call times and its
// measurements' statistics. The run counts its exchanges so, and a log's
// replay counts the exchanges of an attempt whose step line the log never
// got, so that both say the same of the same exchanges.
class AttemptTally
{
public:
    AttemptTally(std::size_t index, const Step &step, uint64_t attempt);

    // EXCHANGE with its failures and measured values found.
    void add(const Exchange &exchange);
    // The result so far, without its measurements.
    StepResult &result() { return m_result; }
    const StepResult &result() const { return m_result; }
    // The result so far with its measurements' statistics.
    StepResult tallied() const;

private:
    StepResult m_result;
    // The step's measurements, in the keys' order.
    std::vector<MeasurementTally> m_measurements;
};
