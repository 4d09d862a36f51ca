// A run's log read back line by line: a line that names a step the run does
// not have, or that is no line the runner writes, is refused saying why, and
// told to no report.
#include "RunLogFixture.h"

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

class RefusedLogLine : public RunLogTest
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

TEST_F(RefusedLogLine, LineOfAStepTheRunDoesNotHaveIsRefused)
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

// The log's exchange line with one change made to its text.
TEST_F(RefusedLogLine, LineTheRunnerDoesNotWriteIsRefusedSayingWhy)
{
    const struct
    {
        std::string written;
        std::string replacedBy;
        std::string message;
    } cases[] = {
        {"\"code_text\":\"", "\"code_text\":\"\xC3(", "\"code_text\" must be valid UTF-8"},
        {"\"handle\":0", "\"handle\":4294967296",
         "\"handle\" must be an integer from 0 to 4294967295"},
        {"\"handle\":0", "\"handle\":-1", "\"handle\" must be an integer from 0 to 4294967295"},
        {"\"handle\":0", "\"handle\":1.0", "\"handle\" must be an integer from 0 to 4294967295"},
        {"\"handle\":0", "\"handle\":\"0\"", "\"handle\" must be an integer"},
        {"\"exchange\":1", "\"exchange\":0", "\"exchange\" 0 is none of its step's"},
        {"\"exchange\":1", "\"exchange\":-1", "\"exchange\" must be an integer, 0 or more"},
        {"\"reply\":[0,0,0,0]", "\"reply\":[0,0,0]", "\"reply\" must be 4 numbers"},
        {"\"reply\":[0,0,0,0]", "\"reply\":[0,0,0,0,0]", "\"reply\" must be 4 numbers"},
        {"\"code\":0,", "", "\"code\" is missing"},
        {"\"call\":\"send\"", "\"call\":\"wait\"", "\"call\" wait makes no exchange"},
        {"\"call_ms\":0.0", "\"call_ms\":1e400", "too big to be stored in double"},
        {"\"reasons\":[]", "\"reasons\":" + std::string(65, '[') + std::string(65, ']'),
         "nested deeper than 64 levels"},
        {"{\"type\"", "[{\"type\"", "cannot be read as JSON"},
        {"\"reasons\":[]}", std::string("\"reasons\":[]}\0{", 15), "a zero byte"},
    };
    for (const auto &[written, replacedBy, message] : cases) {
        SCOPED_TRACE(replacedBy);
        std::string line = lines[1];
        const auto at = line.find(written);
        ASSERT_NE(at, std::string::npos) << line;
        line.replace(at, written.size(), replacedBy);
        told = {};
        const std::string refused = replayed({lines[0], line});
        EXPECT_NE(refused.find(message), std::string::npos) << refused;
        EXPECT_TRUE(told.exchanges.empty());
    }
    EXPECT_EQ(replayed({lines[0], "[1]"}), "a line must be an object");
    // A sequence file given for its log: the parser's reason as a part of the
    // runner's sentence, without its own full stop.
    EXPECT_EQ(replayed({lines[0], "# The meter at address 2"}),
              "cannot be read as JSON at byte 1: invalid value");
}

} // namespace
