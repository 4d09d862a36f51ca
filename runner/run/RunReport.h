#pragma once

#include "Exchange.h"
#include "RunContext.h"
#include "RunResults.h"
#include "Sequence.h"

// One of the run's outputs: the terminal, JSON Lines, JUnit XML, the record.
// Each is told of the run's start, every exchange, every step run and the
// run's end.
class RunReport
{
public:
    virtual ~RunReport() = default;

    virtual void runStarted(const Sequence &sequence, const RunContext &context) = 0;
    virtual void exchangeDone(const Step &step, const Exchange &exchange) = 0;
    virtual void stepDone(const StepResult &result) = 0;
    virtual void runDone(const RunSummary &summary) = 0;
};
