// --check: a sequence checked with its parameters and settings as a run
// would read it, without a library, a call or an output; and the warnings
// of calls outside a session, which a check and a run both give.

#include "RunnerScripts.h"

#include <filesystem>
#include <sstream>

namespace {

using CheckOption = RunnerFixture;

constexpr const char *Meter = R"(
[parameters]
readings = 20

[[step]]
call = "version"

[[step]]
call = "init"

[[step]]
call = "send"
message = [2, 200, 0, 0, 0, 0, 0, 0]
count = "<readings>"
interval = 100

[[step]]
call = "wait"
ms = 200

[[step]]
call = "done"
)";

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Every output a run would make is named, in a folder that does not exist,
// and so are the library and the results database: a check opens, loads
// and connects to none of them.
TEST_F(CheckOption, ChecksWithoutALibraryACallOrAnOutput)
{
    const std::string missing = path("missing");
    ASSERT_EQ(run(Meter, {"--check", "--library", missing + "/libmorv2744.so", "--jsonl",
                          missing + "/run.jsonl", "--junit", missing + "/run.xml", "--record",
                          missing + "/run.csv", "--summary", missing + "/shift.csv", "--html",
                          missing + "/run.html", "--results", missing + "/results.sqlite"}),
              EveryStepPassed)
        << errorOutput;

    EXPECT_EQ(terminal, path("sequence.toml")
                            + ": valid; 5 steps, 23 exchanges, about 2.1 s at the given intervals\n");
    EXPECT_EQ(errorOutput, "");
    EXPECT_TRUE(librariesAsked.empty());
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// The sends and the time follow the values the run would use.
TEST_F(CheckOption, CountsWithTheSettingsGiven)
{
    ASSERT_EQ(run(Meter, {"--check", "--set", "readings=1"}), EveryStepPassed) << errorOutput;
    EXPECT_EQ(terminal, path("sequence.toml")
                            + ": valid; 5 steps, 4 exchanges, about 0.2 s at the given intervals\n");
}

TEST_F(CheckOption, RefusesWhatARunRefuses)
{
    EXPECT_EQ(run(Meter, {"--check", "--set", "readings=abc"}), UsageError);
    EXPECT_NE(errorOutput.find("count \"abc\" is not a number"), std::string::npos) << errorOutput;
    EXPECT_NE(errorOutput.find("the sequence is not valid; nothing was run"), std::string::npos);
    EXPECT_EQ(terminal, "");

    EXPECT_EQ(run("[[step]]\ncall = \"sned\"\n", {"--check"}), UsageError);
    EXPECT_NE(errorOutput.find("sequence.toml:2:8: unknown call \"sned\""), std::string::npos)
        << errorOutput;
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
}

TEST_F(CheckOption, IsNoOptionOfAReportFromALog)
{
    std::ostringstream out, errors;
    EXPECT_EQ(runRunner({"morv2744-run", "--from", path("run.jsonl"), "--html", path("run.html"),
                         "--check"},
                        {out, errors, false}, libraryLoader()),
              UsageError);
    EXPECT_NE(errors.str().find("--check cannot be used with --from"), std::string::npos)
        << errors.str();
}

constexpr const char *OutsideASession = R"(
[[step]]
call = "setconfig"
baud = 9600
timeout = 200
repetitions = 0

[[step]]
call = "init"

[[step]]
call = "init"

[[step]]
call = "done"

[[step]]
call = "version"

[[step]]
call = "send"
message = [2, 200, 0, 0, 0, 0, 0, 0]
expect = { code = 5 }

[[step]]
call = "done"
expect = { code = 5 }
)";

const std::vector<std::string> OutsideASessionWarnings = {
    "step 1 setconfig comes before any init, outside a session",
    "step 6 send comes after the done of step 4, outside a session",
    "step 7 done comes after the done of step 4, outside a session",
};

// A negative test makes such calls on purpose: each is warned of, at its
// step's place, and the run goes on.
TEST_F(CheckOption, WarnsOfEachCallOutsideASessionWithoutRefusingIt)
{
    ASSERT_EQ(run(OutsideASession, {"--check"}), EveryStepPassed) << errorOutput;
    const std::vector<std::string> warned = linesOf(errorOutput);
    ASSERT_EQ(warned.size(), OutsideASessionWarnings.size()) << errorOutput;
    const std::string file = path("sequence.toml");
    EXPECT_EQ(warned[0], file + ":2:1: warning: " + OutsideASessionWarnings[0]);
    EXPECT_EQ(warned[1], file + ":20:1: warning: " + OutsideASessionWarnings[1]);
    EXPECT_EQ(warned[2], file + ":25:1: warning: " + OutsideASessionWarnings[2]);
}

TEST_F(CheckOption, ARunGivesTheWarningsOnStandardErrorAndInItsLog)
{
    ScriptedLibrary::script().nextCodes[ScriptedLibrary::Entry::Send] = {5};
    ScriptedLibrary::script().nextCodes[ScriptedLibrary::Entry::Done] = {0, 5};
    run(OutsideASession, {"--jsonl", path("run.jsonl")});

    EXPECT_EQ(linesOf(errorOutput).size(), OutsideASessionWarnings.size()) << errorOutput;
    const json warnings = jsonLines("run.jsonl").front().at("warnings");
    ASSERT_EQ(warnings.size(), OutsideASessionWarnings.size()) << warnings;
    for (std::size_t i = 0; i < warnings.size(); ++i)
        EXPECT_NE(warnings[i].get<std::string>().find(OutsideASessionWarnings[i]),
                  std::string::npos)
            << warnings[i];
    EXPECT_EQ(jsonLines("run.jsonl").front().at("steps").size(), 7u);
}

TEST_F(CheckOption, GivesNoWarningForCallsInsideASession)
{
    ASSERT_EQ(run(Meter, {"--check"}), EveryStepPassed);
    EXPECT_EQ(errorOutput, "");
}

} // namespace
