#pragma once

#include "Exchange.h"
#include "RunContext.h"
#include "RunResults.h"
#include "Sequence.h"

#include <utility>
#include <vector>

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

// A report that needs only some of the events overrides those alone.
class EmptyRunReport : public RunReport
{
public:
    void runStarted(const Sequence &, const RunContext &) override {}
    void exchangeDone(const Step &, const Exchange &) override {}
    void stepDone(const StepResult &) override {}
    void runDone(const RunSummary &) override {}
};

// Many reports as one: each event is told to every report, in the order
// they were given, so that the run and a log's replay tell one report
// whatever the number of outputs. It overrides every event itself, so an
// event added to RunReport cannot be forgotten here.
class RunReports final : public RunReport
{
public:
    explicit RunReports(std::vector<RunReport *> reports) : m_reports(std::move(reports)) {}

    void runStarted(const Sequence &sequence, const RunContext &context) override;
    void exchangeDone(const Step &step, const Exchange &exchange) override;
    void stepDone(const StepResult &result) override;
    void runDone(const RunSummary &summary) override;

private:
    std::vector<RunReport *> m_reports;
};
