// A run's log read back line by line: a line that names a step the run does
// not have is refused with the step it names, and told to no report.
#include "RunLogFixture.h"

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

class RunLogReplayTest : public RunLogTest
{
protected:
    void SetUp() override
    {
        sequence.steps.resize(2);
        sequence.steps[1].call = Call::Send;
        startLog(sequence, {});
        Exchange exchange;
        exchange.step = 2;
        exchange.index = 1;
        exchange.call = Call::Send;
        report.exchangeDone(sequence.steps[1], exchange);
        StepResult result;
        result.index = 2;
        result.step = &sequence.steps[1];
        report.stepDone(result);
        lines = log.lines();
        ASSERT_EQ(lines.size(), 3u);
        ASSERT_EQ(replayed(lines), "") << "the log as written is taken";
        told = {};
    }

    // The log's first line, then its line of TYPE with "step" set to STEP.
    std::vector<std::string> namingStep(const std::string &type, int64_t step) const
    {
        json line = json::parse(lines[type == "exchange" ? 1 : 2]);
        line["step"] = step;
        return {lines[0], line.dump()};
    }

    Sequence sequence;
    std::vector<std::string> lines;
};

TEST_F(RunLogReplayTest, LineOfAStepTheRunDoesNotHaveIsRefused)
{
    const struct
    {
        std::string type;
        int64_t step;
    } cases[] = {{"step", 0}, {"step", 3}, {"exchange", 0}, {"exchange", 3}};
    for (const auto &[type, step] : cases) {
        SCOPED_TRACE(type + " " + std::to_string(step));
        told = {};
        EXPECT_EQ(replayed(namingStep(type, step)),
                  "\"step\" " + std::to_string(step) + " is not a step of the run");
        EXPECT_TRUE(told.steps.empty());
        EXPECT_TRUE(told.exchanges.empty());
    }
}

} // namespace
