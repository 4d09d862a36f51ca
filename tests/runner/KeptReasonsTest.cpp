// A step keeps the first ten reasons of its failed exchanges word for word,
// in the order they came, and counts the rest: a night's run of failures
// keeps a short report.

#include "RunnerFixture.h"

#include <cctype>

namespace {

using json = nlohmann::json;

struct KeptReasonsCase
{
    const char *what;
    int sends;           // each of them failing
    const char *expect;  // the send's expectations, each missed by the fake's meter
    std::vector<std::string> firstAndLastKept;
    int more;
};

void PrintTo(const KeptReasonsCase &c, std::ostream *out)
{
    *out << c.what;
}

class KeptReasons : public RunnerFixture, public ::testing::WithParamInterface<KeptReasonsCase>
{
};

// The fake's meter answers d1 57 and d2 48.
TEST_P(KeptReasons, AreTheFirstTenAndTheRestCounted)
{
    const KeptReasonsCase &c = GetParam();
    ScriptedLibrary::script().reply = cells({57, 48, 0, 2});
    const std::string sequence = "[[step]]\ncall = \"init\"\n\n[[step]]\ncall = \"send\"\n"
                                 "message = [2, 200, 0, 0, 0, 0, 0, 0]\ncount = "
                                 + std::to_string(c.sends) + "\ninterval = 0\nexpect = { "
                                 + c.expect + " }\n";
    ASSERT_EQ(run(sequence, {"--jsonl", path("run.jsonl")}), AStepFailed) << errorOutput;
    json step;
    for (const json &line : jsonLines("run.jsonl"))
        if (line.at("type") == "step" && line.at("step") == 2)
            step = line;
    ASSERT_FALSE(step.is_null());
    const std::vector<std::string> reasons = step.at("reasons");
    ASSERT_EQ(reasons.size(), 10u) << step.dump();
    EXPECT_EQ((std::vector<std::string>{reasons.front(), reasons.back()}), c.firstAndLastKept);
    EXPECT_EQ(step.at("more_reasons"), c.more);
    const std::string more = "    and " + std::to_string(c.more) + " more\n";
    EXPECT_EQ(terminal.find(more) != std::string::npos, c.more > 0) << terminal;
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, KeptReasons,
    ::testing::Values(
        KeptReasonsCase{"ten, all kept", 10, "d1 = { max = 30 }",
                        {"exchange 1: d1 57 is above its max 30",
                         "exchange 10: d1 57 is above its max 30"},
                        0},
        KeptReasonsCase{"eleven, one counted", 11, "d1 = { max = 30 }",
                        {"exchange 1: d1 57 is above its max 30",
                         "exchange 10: d1 57 is above its max 30"},
                        1},
        KeptReasonsCase{"two an exchange, the sixth's counted", 6,
                        "d1 = { max = 30 }, d2 = { max = 40 }",
                        {"exchange 1: d1 57 is above its max 30",
                         "exchange 5: d2 48 is above its max 40"},
                        2}),
    [](const auto &info) {
        std::string name;
        for (const char *c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

} // namespace
