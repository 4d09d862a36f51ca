// A failed step with retries is run again, and its last attempt's verdict is
// the step's: a contact that bounces once does not scrap a unit, nor turn a
// CI job red, and every attempt stays in the log.

#include "RunnerScripts.h"
#include "SequenceReader.h"

#include <algorithm>

namespace {

// Three reads of D1 57 that may be tried twice more, then a version.
std::string sequence(const std::string &stepKeys = "")
{
    // STEPKEYS lands inside the table of the "reads" step, before its "expect", so each key given
    // must end in its own newline. The reads are step 2 of 3, which is the number the tests look
    // up in the log.
    return std::string("name = \"Bouncing meter\"\n[[step]]\ncall = \"init\"\n[[step]]\n"
                       "name = \"reads\"\n")
           + MeterSend + "count = 3\ninterval = 0\nretry = 2\n" + stepKeys
           + "expect = { d1 = { min = 50, max = 60, name = \"d1\" } }\n"
           + "[[step]]\ncall = \"version\"\n";
}

// Runs the three-step sequence on a scripted meter whose chosen sends read wrong, then looks up
// the attempts in the log that run wrote.
class Retry : public RunnerFixture
{
protected:
    void SetUp() override
    {
        RunnerFixture::SetUp();
        scriptTheMeter();
    }

    // The sends numbered in WRONG (from 1) read D1 61, beyond the limit.
    void readWronglyAt(std::vector<int> wrong)
    {
        // WRONG is captured by value because the sends happen after this method has returned. The
        // count runs on from one attempt to the next: with three sends an attempt, send 4 is the
        // first exchange of attempt 2. The reply set here answers the send being made, so {2}
        // fails exchange 2.
        ScriptedLibrary::script().duringSend = [this, wrong] {
            ++sends;
            const bool isWrong = std::find(wrong.begin(), wrong.end(), sends) != wrong.end();
            ScriptedLibrary::script().reply = cells({isWrong ? 61u : 57u, 48, 0, 2});
        };
    }

    // Every call writes to the same three file names, and the helpers below read run.jsonl from
    // there, so they are of use only after a run.
    int runAll(const std::string &text = sequence())
    {
        return run(text, {"--jsonl", path("run.jsonl"), "--junit", path("run.xml"), "--summary",
                          path("shift.csv")});
    }

    std::vector<json> linesOf(const std::string &type) const
    {
        return jsonLinesOf("run.jsonl", type);
    }

    // The log holds one step line for each attempt, in the order made, so index 0 is attempt 1.
    std::vector<json> stepLines(int step) const
    {
        std::vector<json> lines;
        for (const json &line : linesOf("step"))
            if (line.at("step") == step)
                lines.push_back(line);
        return lines;
    }

    // GoogleTest makes a new fixture for each test, so the count starts from 0 in each.
    int sends = 0;
};

TEST_F(Retry, AStepThatFailsOnceAndPassesOnItsSecondAttemptPasses)
{
    // Attempt 1 is sends 1 to 3 and reads 57, 61, 57; attempt 2 is sends 4 to 6, all 57.
    readWronglyAt({2});
    ASSERT_EQ(runAll(), EveryStepPassed) << terminal;

    EXPECT_EQ(sends, 6) << "two attempts of three sends each";
    const std::vector<json> attempts = stepLines(2);
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_EQ(attempts[0].at("attempt"), 1);
    EXPECT_EQ(attempts[0].at("verdict"), "fail");
    EXPECT_EQ(attempts[0].at("last_attempt"), false);
    EXPECT_EQ(attempts[0].at("reasons"), json({"exchange 2: d1 61 is above its max 60"}));
    EXPECT_EQ(attempts[1].at("attempt"), 2);
    EXPECT_EQ(attempts[1].at("verdict"), "pass");
    EXPECT_EQ(attempts[1].at("last_attempt"), true);
    // Each attempt's measurements are its own: 57, 61, 57 and then 57 × 3.
    EXPECT_EQ(attempts[0].at("measurements").at(0).at("max"), 61.0);
    EXPECT_EQ(attempts[1].at("measurements").at(0).at("max"), 57.0);

    std::vector<std::pair<int, int>> exchanges;
    for (const json &line : linesOf("exchange"))
        if (line.at("step") == 2)
            exchanges.emplace_back(line.at("attempt"), line.at("exchange"));
    // Exchange numbers start again at 1 in each attempt, so only "attempt" and "exchange" together
    // tell two of a step's exchanges apart.
    EXPECT_EQ(exchanges, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}));

    // A copy, not a reference: the vector that linesOf returns is gone at the end of this
    // statement.
    const json summary = linesOf("summary").at(0);
    EXPECT_EQ(summary.at("verdict"), "pass");
    EXPECT_EQ(summary.at("passed"), 3);
    // The retried step is counted among the 3 passed as well; this says how many of those needed a
    // retry.
    EXPECT_EQ(summary.at("passed_on_retry"), 1);
    // One for init, 2 × 3 reads and one for version make 8.
    EXPECT_EQ(summary.at("exchanges"), 8) << "every attempt's exchanges";
    EXPECT_EQ(summary.at("failed_exchanges"), 1);

    const std::string junit = read("run.xml");
    EXPECT_NE(junit.find("tests=\"3\" failures=\"0\" errors=\"0\" skipped=\"0\""),
              std::string::npos)
        << junit;
    EXPECT_EQ(junit.find("<failure"), std::string::npos) << junit;
    // The failed attempt is kept as output text, not as a failure element. Its mean is (57 + 61 +
    // 57) / 3 = 58.33, and &#10; is a line break.
    EXPECT_NE(junit.find("<system-out>attempt 1 of 3, tried again: FAIL, 1 of 3 exchanges "
                         "failed, 0 allowed&#10;  exchange 2: d1 61 is above its max 60&#10;  d1: "
                         "n 3, min 57, mean 58.33, max 61"),
              std::string::npos)
        << junit;
    EXPECT_NE(terminal.find("; attempt 1 of 3, tried again\n"), std::string::npos) << terminal;
    // The newline straight after "of 3" shows that the last attempt is not marked as tried again.
    EXPECT_NE(terminal.find("; attempt 2 of 3\n"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("PASS: 3 of 3 steps passed (1 on a retry), 0 failed"),
              std::string::npos)
        << terminal;
    const std::string shift = read("shift.csv");
    EXPECT_EQ(shift.find("exchange 2"), std::string::npos)
        << "an attempt tried again is not the run's first failure:\n" << shift;
}

TEST_F(Retry, AStepThatFailsEveryAttemptFailsWithItsLastAttemptsReasons)
{
    // Sends 1, 4 and 9 are exchange 1 of attempt 1, exchange 1 of attempt 2 and exchange 3 of
    // attempt 3. A reason naming exchange 3 can therefore come from the last attempt alone.
    readWronglyAt({1, 4, 9});
    ASSERT_EQ(runAll(), AStepFailed) << terminal;

    EXPECT_EQ(sends, 9);
    const std::vector<json> attempts = stepLines(2);
    ASSERT_EQ(attempts.size(), 3u);
    EXPECT_EQ(attempts[2].at("reasons"), json({"exchange 3: d1 61 is above its max 60"}));
    EXPECT_EQ(linesOf("summary").at(0).at("passed_on_retry"), 0);
    EXPECT_EQ(linesOf("summary").at(0).at("failed"), 1);
    const std::string junit = read("run.xml");
    EXPECT_NE(junit.find("<failure message=\"1 of 3 exchanges failed, 0 allowed\""),
              std::string::npos)
        << junit;
    EXPECT_NE(junit.find("attempt 2 of 3, tried again: FAIL"), std::string::npos) << junit;
    // The quotes around the step's name are doubled, as CSV writes a quote inside a quoted field.
    EXPECT_NE(read("shift.csv").find("step 2 send \"\"reads\"\": exchange 3: d1 61"),
              std::string::npos)
        << read("shift.csv");
}

// Stop on failure acts on the last attempt: the first's failure neither
// stops the run nor ends the retries, and each attempt fails fast.
TEST_F(Retry, StopOnFailureActsOnTheLastAttempt)
{
    // With one send an attempt, sends 1, 2 and 3 are the first reads of attempts 1, 2 and 3. Each
    // leaves 2 of its 3 reads not made.
    readWronglyAt({1, 2, 3});
    ASSERT_EQ(runAll(sequence("stop_on_failure = true\n")), AStepFailed) << terminal;

    EXPECT_EQ(sends, 3) << "each attempt ends at its first wrong read";
    EXPECT_EQ(stepLines(2).size(), 3u);
    for (const json &attempt : stepLines(2))
        EXPECT_EQ(attempt.at("not_made"), 2);
    // Step 3 is given up only once the third attempt has failed.
    EXPECT_EQ(linesOf("summary").at(0).at("not_run_steps"),
              json::parse(R"([{"first": 3, "count": 1, "reason": "an earlier step stopped the run"}])"));
}

TEST_F(Retry, AStopRequestEndsTheRetries)
{
    // The first send both reads wrong and asks for the stop, so the step fails with two attempts
    // still to spare. Its one attempt must then be logged as the last, though it is not the third.
    ScriptedLibrary::script().duringSend = [this] {
        ++sends;
        ScriptedLibrary::script().reply = cells({61, 48, 0, 2});
        StopRequest::request();
    };
    ASSERT_EQ(runAll(), Interrupted) << terminal;
    EXPECT_EQ(sends, 1);
    ASSERT_EQ(stepLines(2).size(), 1u);
    EXPECT_EQ(stepLines(2)[0].at("verdict"), "fail");
    EXPECT_EQ(stepLines(2)[0].at("last_attempt"), true);
}

// Each attempt's page row is the last's, with the attempts before it; a
// replay of the log makes the same page.
TEST_F(Retry, ThePageShowsTheAttemptsAndIsMadeAgainFromTheLog)
{
    readWronglyAt({2});
    ASSERT_EQ(run(sequence(), {"--jsonl", path("run.jsonl"), "--html", path("run.html")}),
              EveryStepPassed);
    // The time of writing is taken out so that this page can be compared with the one made later
    // from the log.
    const std::string page = withoutWritingTime(read("run.html"));
    EXPECT_NE(page.find("<p class=\"attempts\">attempt 2 of 3; before it:</p><ul><li>attempt 1: "
                        "FAIL, exchange 2: d1 61 is above its max 60</li></ul>"),
              std::string::npos)
        << page;
    EXPECT_EQ(pageFromLog("run.jsonl"), page);
}

TEST_F(Retry, RetryIsAWholeNumberFrom0To10OnAStepOfACall)
{
    // An out-of-range value is reported where the value stands, column 9 after "retry = "; a key
    // the step does not take is reported at the key itself, column 1.
    const std::vector<std::pair<std::string, std::string>> refused{
        {"[[step]]\ncall = \"init\"\nretry = 11\n",
         "s.toml:3:9: retry 11 is out of range: 0 to 10"},
        {"[[step]]\ncall = \"init\"\nretry = -1\n",
         "s.toml:3:9: retry -1 is out of range: 0 to 10"},
        {"[[step]]\ncall = \"wait\"\nms = 5\nretry = 1\n",
         "s.toml:4:1: unknown key \"retry\" in a wait step; it takes name, call, ms"},
    };
    for (const auto &[text, problem] : refused) {
        const ReadSequence read = readSequence(text, "s.toml");
        ASSERT_FALSE(read.problems.empty()) << text;
        EXPECT_EQ(read.problems.front(), problem) << text;
    }
    const ReadSequence ten = readSequence("[[step]]\ncall = \"init\"\nretry = 10\n", "s.toml");
    // The message is evaluated only when the assertion fails, so front() is not called on the
    // empty list of a sequence that was read.
    ASSERT_TRUE(ten.sequence) << ten.problems.front();
    EXPECT_EQ(ten.sequence->steps.at(0).retry, 10u);
}

} // namespace
