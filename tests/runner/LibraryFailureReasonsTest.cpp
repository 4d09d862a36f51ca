// A step whose exchanges missed their limits before the device library
// failed: the failure is kept among the step's reasons past those it keeps
// word for word, and it is what the reports name as the step's failure.
#include "CsvReader.h"
#include "FailingLibrary.h"
#include "Occurrences.h"
#include "RunnerScripts.h"

#include <algorithm>

namespace {

constexpr const char *Missing = R"(name = "drift"

[[step]]
call = "init"

[[step]]
name = "meter answers"
call = "send"
message = [2, 200, 0, 0, 0, 0, 0, 0]
count = 14
interval = 0
expect = { d1 = { max = 50 } }
)";

// The twelve sends before it bring a D1 above its max.
constexpr int FailingSend = 13;
constexpr const char *Failure = "the device library did not return from Send within 5045 ms";

class LibraryFailureReasons : public RunnerFixture
{
};

TEST_F(LibraryFailureReasons, FailureIsKeptAfterTenReasonsAndNamedAsTheStepsFailure)
{
    scriptTheMeter();
    library = std::make_shared<FailingLibrary>(Entry::Send, FailingSend, Failure);
    ASSERT_EQ(run(Missing, {"--jsonl", path("run.jsonl"), "--summary", path("shift.csv"),
                            "--junit", path("run.xml"), "--html", path("run.html")}),
              TheLibraryFailed)
        << errorOutput;
    const std::string reason = "exchange " + std::to_string(FailingSend) + ": " + Failure;

    const std::vector<json> lines = jsonLines("run.jsonl");
    const json &step = lines.at(lines.size() - 2);
    ASSERT_EQ(step.at("type"), "step");
    EXPECT_EQ(step.at("verdict"), "error");
    EXPECT_EQ(step.at("failed"), FailingSend);
    ASSERT_EQ(step.at("reasons").size(), 11u) << "ten missed limits, then the failure";
    EXPECT_EQ(step.at("reasons").back(), reason);
    EXPECT_EQ(step.at("more_reasons"), FailingSend - 1 - 10);
    EXPECT_EQ(lines.back().at("failed_limits"), FailingSend - 1);

    EXPECT_EQ(occurrences(terminal, Failure), 1u) << terminal;
    EXPECT_NE(terminal.find("    " + reason + "\n    and 2 more\n"), std::string::npos) << terminal;

    const std::string summary = read("shift.csv");
    const auto rows = readCsv(std::string_view(summary).substr(ByteOrderMark.size()));
    ASSERT_TRUE(rows && rows->size() == 2) << summary;
    const auto firstFailure = std::find(rows->at(0).begin(), rows->at(0).end(), "first_failure");
    ASSERT_NE(firstFailure, rows->at(0).end()) << summary;
    EXPECT_EQ(rows->at(1).at(std::size_t(firstFailure - rows->at(0).begin())),
              "step 2 send \"meter answers\": " + reason)
        << "the failure, not the first missed limit";

    EXPECT_NE(read("run.xml").find(reason), std::string::npos);

    const std::string html = read("run.html");
    // The page lists each text once, with its exchanges.
    EXPECT_NE(html.find("<li>" + std::string(Failure) + ": exchange " + std::to_string(FailingSend)
                        + "</li>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr class=\"library-failure\"><td></td><td><i>no code: the device "
                        "library failed</i></td><td align=\"right\">1</td></tr>"),
              std::string::npos)
        << html;
}

} // namespace
