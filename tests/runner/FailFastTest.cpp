// A repeated send whose failure stops the run ends as soon as it can no
// longer pass; one that does not stop it makes every send, as a night's run
// needs.

#include "RunnerScripts.h"

#include <algorithm>

namespace {

using ScriptedLibrary::Entry;

// The fake answers every send from the FIRST_WRONG-th on with a wrong D1.
class FailFast : public RunnerFixture
{
protected:
    void answerWronglyFrom(int firstWrong)
    {
        scriptTheMeter();
        ScriptedLibrary::script().duringSend = [this, firstWrong] {
            ++sends;
            ScriptedLibrary::script().reply = cells({sends >= firstWrong ? 58u : 57u, 48, 0, 2});
        };
    }

    // Fifty sends that expect D1 57, then a step that is not run after a
    // failure that stops the run.
    static std::string sequence(bool stopOnFailure, int maxFailed = 0)
    {
        return std::string("[[step]]\ncall = \"init\"\n[[step]]\n") + MeterSend
               + "count = 50\ninterval = 0\nstop_on_failure = "
               + (stopOnFailure ? "true" : "false") + "\nexpect = { d1 = 57, max_failed = "
               + std::to_string(maxFailed) + " }\n[[step]]\ncall = \"version\"\n";
    }

    static std::size_t sendsMade()
    {
        const std::vector<Entry> entries = ScriptedLibrary::entries();
        return std::size_t(std::count(entries.begin(), entries.end(), Entry::Send));
    }

    json stepLine(const std::string &log, std::size_t index)
    {
        for (const json &line : jsonLines(log))
            if (line.at("type") == "step" && line.at("step") == index)
                return line;
        ADD_FAILURE() << "no step " << index << " in " << read(log);
        return json::object();
    }

    int sends = 0;
};

struct FailFastCase
{
    const char *name;
    bool stopOnFailure;
    int maxFailed;
    int firstWrong;          // 51: none
    std::size_t sendsMade;
    const char *verdict;
};

void PrintTo(const FailFastCase &c, std::ostream *out)
{
    *out << c.name;
}

class EachFailFastCase : public FailFast, public ::testing::WithParamInterface<FailFastCase>
{};

TEST_P(EachFailFastCase, MakesTheSendsTheStepCanStillPassWith)
{
    const FailFastCase &c = GetParam();
    answerWronglyFrom(c.firstWrong);
    run(sequence(c.stopOnFailure, c.maxFailed), {"--jsonl", path("run.jsonl")});

    EXPECT_EQ(sendsMade(), c.sendsMade) << terminal;
    const json step = stepLine("run.jsonl", 2);
    EXPECT_EQ(step.at("verdict"), c.verdict);
    EXPECT_EQ(step.at("exchanges"), c.sendsMade);
    EXPECT_EQ(step.at("not_made"), 50 - c.sendsMade);
    // The run counts the exchanges made: the Init and the sends.
    EXPECT_EQ(jsonLines("run.jsonl").back().at("exchanges"),
              1 + c.sendsMade + (std::string(c.verdict) == "fail" && c.stopOnFailure ? 0 : 1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EachFailFastCase,
    ::testing::Values(
        FailFastCase{"StopsAtTheFirstFailure", true, 0, 1, 1, "fail"},
        FailFastCase{"StopsAtTheFailureOneBeyondMaxFailed", true, 2, 10, 12, "fail"},
        FailFastCase{"MakesEverySendWithoutStopOnFailure", false, 0, 1, 50, "fail"},
        FailFastCase{"MakesEverySendOfAStepThatPasses", true, 0, 51, 50, "pass"},
        FailFastCase{"MakesEverySendWhileFailuresAreAllowed", true, 49, 2, 50, "pass"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FailFast, SaysOnTheTerminalAndInJunitWhatWasNotMade)
{
    answerWronglyFrom(1);
    ASSERT_EQ(run(sequence(true), {"--junit", path("run.xml")}), AStepFailed);

    EXPECT_NE(terminal.find("1 exchange, 1 failed, 49 not made, call"), std::string::npos)
        << terminal;
    EXPECT_NE(read("run.xml").find("message=\"1 of 1 exchanges failed, 0 allowed, 49 not made\""),
              std::string::npos)
        << read("run.xml");
}

TEST_F(FailFast, CountsWhatATerminalShowsOfALongerStep)
{
    answerWronglyFrom(3);
    ASSERT_EQ(run(sequence(true, 1)), AStepFailed);

    EXPECT_NE(terminal.find("4 exchanges, 2 failed, 46 not made, call ms"), std::string::npos)
        << terminal;
}

} // namespace
