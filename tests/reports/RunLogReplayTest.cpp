// A run's log read back: the reports are told each event as the run told
// its own, with the steps' and the run's call times gathered from the
// exchange lines, so that a report made later finds them where the run
// gave them.

#include "JsonLinesReport.h"
#include "MadeUpRun.h"
#include "ReportFileInMemory.h"
#include "RunLog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Keeps what it is told of the steps and the run's end.
class KeptResults final : public EmptyRunReport
{
public:
    void exchangeDone(const Step &, const Exchange &exchange) override
    {
        exchanges.push_back(exchange);
    }
    void stepDone(const StepResult &result) override { steps.push_back(result); }
    void runDone(const RunSummary &told) override { summary = told; }

    std::vector<Exchange> exchanges;
    std::vector<StepResult> steps;
    RunSummary summary;
};

std::string logOf(const MadeUpRun &run)
{
    std::ostringstream messages;
    ReportErrors errors(messages);
    ReportFileInMemory file(errors);
    JsonLinesReport report(file);
    run.tell(report);
    return file.text;
}

TEST(RunLogReplayTest, TellsTheStepsAndTheRunWithTheirCallTimes)
{
    const MadeUpRun run = madeUpRun();
    KeptResults replayed;
    RunLogReplay replay(replayed);
    std::istringstream lines(logOf(run));
    for (std::string line; std::getline(lines, line);)
        replay.line(line);
    ASSERT_TRUE(replay.ended());

    ASSERT_EQ(replayed.steps.size(), run.steps.size());
    std::size_t exchanges = 0;
    for (std::size_t i = 0; i < run.steps.size(); ++i) {
        const StepResult &told = run.steps[i].result;
        const StepResult &read = replayed.steps[i];
        EXPECT_EQ(read.index, told.index);
        EXPECT_EQ(read.verdict, told.verdict) << read.index;
        EXPECT_EQ(read.exchanges, told.exchanges) << read.index;
        EXPECT_EQ(read.reasons, told.reasons) << read.index;
        EXPECT_EQ(read.moreReasons, told.moreReasons) << read.index;
        EXPECT_EQ(read.callTimes.countsByMicrosecond(), told.callTimes.countsByMicrosecond())
            << "step " << read.index;
        EXPECT_EQ(read.callTimes.count(), told.callTimes.count()) << read.index;
        exchanges += run.steps[i].exchanges.size();
    }
    EXPECT_EQ(replayed.exchanges.size(), exchanges);
    EXPECT_EQ(replayed.summary.callTimes.countsByMicrosecond(),
              run.summary.callTimes.countsByMicrosecond());
    EXPECT_EQ(replayed.summary.callTimes.count(), 18u);
    EXPECT_EQ(replayed.summary.failedExchanges, 12u);
    ASSERT_TRUE(replayed.summary.closingDone.has_value());
    EXPECT_EQ(replayed.summary.closingDone->handle, 0x2744u);
}

} // namespace
