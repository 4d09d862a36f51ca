// The report that stands for many: each event reaches every report it was
// given, in their order, before the next event reaches any.

#include "MadeUpRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes each event it is told into a log that several share, by its name.
class LoggedReport final : public RunReport
{
public:
    LoggedReport(std::string name, std::vector<std::string> &log)
        : m_name(std::move(name)), m_log(log)
    {
    }

    void runStarted(const Sequence &sequence, const RunContext &context) override
    {
        m_log.push_back(m_name + " started " + sequence.name + " on " + *context.unit);
    }
    void exchangeDone(const Step &step, const Exchange &exchange) override
    {
        m_log.push_back(m_name + " exchange " + std::to_string(exchange.step) + "."
                        + std::to_string(exchange.index) + " of " + callName(step.call));
    }
    void stepDone(const StepResult &result) override
    {
        m_log.push_back(m_name + " step " + std::to_string(result.index) + " "
                        + verdictName(result.verdict));
    }
    void runDone(const RunSummary &summary) override
    {
        m_log.push_back(m_name + " done " + verdictName(summary.verdict));
    }

private:
    std::string m_name;
    std::vector<std::string> &m_log;
};

// Overrides one event; the others are the base's, which do nothing.
class EndOnly final : public EmptyRunReport
{
public:
    void runDone(const RunSummary &summary) override { verdict = summary.verdict; }
    Verdict verdict = Verdict::Pass;
};

TEST(RunReportsTest, TellEachEventToEveryReportInTheirOrder)
{
    const MadeUpRun run = madeUpRun();
    std::vector<std::string> log;
    LoggedReport first("first", log);
    LoggedReport second("second", log);
    EndOnly third;
    RunReports reports({&first, &second, &third});
    run.tell(reports);

    // What the made-up run tells, event by event, as the run makes it.
    std::vector<std::string> events{"started Meter check on SN-7"};
    for (const MadeUpRun::StepRun &step : run.steps) {
        for (const Exchange &exchange : step.exchanges)
            events.push_back("exchange " + std::to_string(exchange.step) + "."
                             + std::to_string(exchange.index) + " of "
                             + callName(run.sequence.steps[exchange.step - 1].call));
        events.push_back("step " + std::to_string(step.result.index) + " "
                         + verdictName(step.result.verdict));
    }
    events.push_back("done fail");
    std::vector<std::string> expected;
    for (const std::string &event : events) {
        expected.push_back("first " + event);
        expected.push_back("second " + event);
    }
    EXPECT_EQ(log, expected);
    EXPECT_EQ(third.verdict, Verdict::Fail);
    EXPECT_EQ(events.size(), 1u + 18 + 6 + 1) << "every exchange and step run, the start, the end";
}

} // namespace
