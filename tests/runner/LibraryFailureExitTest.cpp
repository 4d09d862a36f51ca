// A device library that fails in a run that ends otherwise too: an
// interrupt or a report that could not be written decides the exit code
// over the failure, which every report and standard error still give.
#include "FailingLibrary.h"
#include "RunnerScripts.h"

namespace {

constexpr const char *Sends = R"(name = "sends"

[[step]]
call = "init"

[[step]]
call = "send"
message = [2, 200, 0, 0, 0, 0, 0, 0]
count = 4
interval = 0

[[step]]
call = "version"
)";

constexpr const char *Failure = "the device library ended its process with exit code 0 "
                                "during Send";

struct EndCase
{
    const char *name;
    bool interrupted;              // Ctrl+C during the second send, which the library fails in
    std::vector<std::string> more; // options beside the JSON Lines report
    int exitCode;
    const char *verdict;
};

void PrintTo(const EndCase &end, std::ostream *out)
{
    *out << end.name;
}

class LibraryFailureExit : public RunnerFixture, public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(LibraryFailureExit, ExitsByTheFirstRuleThatHoldsAndStillSaysWhatFailed)
{
    const EndCase &end = GetParam();
    library = std::make_shared<FailingLibrary>(Entry::Send, 2, Failure);
    if (end.interrupted)
        ScriptedLibrary::script().duringSend = [sends = 0]() mutable {
            if (++sends == 2)
                StopRequest::request();
        };
    std::vector<std::string> options{"--jsonl", path("run.jsonl")};
    options.insert(options.end(), end.more.begin(), end.more.end());
    EXPECT_EQ(run(Sends, options), end.exitCode) << errorOutput;

    EXPECT_NE(errorOutput.find(std::string("morv2744-run: ") + Failure
                               + "; no more calls were made\n"),
              std::string::npos)
        << errorOutput;
    const std::vector<json> lines = jsonLines("run.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().at("verdict"), end.verdict);
    EXPECT_EQ(lines.back().at("library_failure"), Failure);
    EXPECT_EQ(lines.back().at("not_run"), 1) << "the version after the failure";
    EXPECT_EQ(lines.at(lines.size() - 2).at("verdict"), "error") << "the step the library failed in";
    EXPECT_EQ(callsWithoutTexts(), (std::vector{Entry::Init, Entry::Send, Entry::Send}));
}

const EndCase Ends[] = {
    {"Alone", false, {}, TheLibraryFailed, "error"},
    {"Interrupted", true, {}, Interrupted, "interrupted"},
#ifndef _WIN32
    {"ReportIncomplete", false, {"--junit", "/dev/full"}, AReportIsIncomplete, "error"},
    {"InterruptedAndReportIncomplete", true, {"--junit", "/dev/full"}, Interrupted,
     "interrupted"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Ends, LibraryFailureExit, ::testing::ValuesIn(Ends),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
