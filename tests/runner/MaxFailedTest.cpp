// A step that allows some failed exchanges before it fails.

#include "RunnerScripts.h"

namespace {

// The fake answers the second and fourth of five sends with a wrong D1.
class MaxFailed : public RunnerFixture
{
protected:
    void SetUp() override
    {
        RunnerFixture::SetUp();
        scriptTheMeter();
        ScriptedLibrary::script().duringSend = [this] {
            ++sends;
            ScriptedLibrary::script().reply
                = cells({sends == 2 || sends == 4 ? 58u : 57u, 48, 0, 2});
        };
    }

    std::string sequence(int maxFailed) const
    {
        return std::string("[[step]]\ncall = \"init\"\n[[step]]\n") + MeterSend
               + "count = 5\ninterval = 0\nexpect = { d1 = 57, max_failed = "
               + std::to_string(maxFailed) + " }\n";
    }

    int sends = 0;
};

TEST_F(MaxFailed, AllowsThatManyFailedExchanges)
{
    ASSERT_EQ(run(sequence(2), {"--jsonl", path("run.jsonl")}), EveryStepPassed) << terminal;
    const json step = jsonLines("run.jsonl").at(8);
    EXPECT_EQ(step.at("type"), "step");
    EXPECT_EQ(step.at("verdict"), "pass");
    EXPECT_EQ(step.at("failed"), 2);
    EXPECT_EQ(step.at("reasons"),
              json({"exchange 2: d1 58 is not 57", "exchange 4: d1 58 is not 57"}));
}

TEST_F(MaxFailed, FailsTheStepWithOneMore)
{
    ASSERT_EQ(run(sequence(1), {"--jsonl", path("run.jsonl"), "--junit", path("run.xml")}),
              AStepFailed);
    EXPECT_NE(terminal.find("FAIL        2   send"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("    exchange 2: d1 58 is not 57\n    exchange 4: d1 58 is not 57\n"),
              std::string::npos)
        << terminal;
    EXPECT_NE(terminal.find("  expected code, missed a limit: 2\n"), std::string::npos) << terminal;
    EXPECT_EQ(terminal.find("code 0 - text 0"), std::string::npos)
        << "a code as expected is no failure: " << terminal;
    const std::vector<json> lines = jsonLines("run.jsonl");
    ASSERT_FALSE(lines.empty());
    const json &summary = lines.back();
    EXPECT_EQ(summary.at("verdict"), "fail");
    EXPECT_EQ(summary.at("failures_by_code"), json::array());
    EXPECT_EQ(summary.at("failed_limits"), 2);
    EXPECT_EQ(summary.at("closing_done").at("code"), 0) << "the session left open is closed";
    const std::string junit = read("run.xml");
    EXPECT_NE(junit.find("tests=\"2\" failures=\"1\" errors=\"0\" skipped=\"0\""),
              std::string::npos)
        << junit;
    EXPECT_NE(
        junit.find("<failure message=\"2 of 5 exchanges failed, 1 allowed\" type=\"expectation\">"
                   "exchange 2: d1 58 is not 57&#10;exchange 4: d1 58 is not 57&#10;"
                   "d1: n 5, min 57, mean 57.40, max 58, σ 0.55, missed 2 (exactly 57)&#10;"
                   "</failure>"),
        std::string::npos)
        << junit;
}

} // namespace
