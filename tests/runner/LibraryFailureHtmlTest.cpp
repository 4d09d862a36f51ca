// The HTML report of a run whose device library failed: it says "error"
// and what happened, as text, and the report made later from the run's
// JSON Lines log is the one made during the run.
#include "FailingLibrary.h"
#include "RunnerScripts.h"

#include <regex>

namespace {

constexpr const char *Sequence = R"(name = "meter"

[[step]]
call = "init"

[[step]]
call = "send"
message = [2, 200, 0, 0, 0, 0, 0, 0]
count = 6
interval = 0
expect = { d1 = { max = 100 } }

[[step]]
call = "version"
)";

// No library writes markup, but whatever it says is shown as text.
constexpr const char *Failure = "the device library crashed (<SIGSEGV> & \"more\") during Send";
constexpr const char *Escaped =
    "the device library crashed (&lt;SIGSEGV&gt; &amp; &quot;more&quot;) during Send";

struct PageCase
{
    const char *name;
    Entry failing;
    int at;
    const char *shown;   // on the page beside the paragraph that says what failed
};

void PrintTo(const PageCase &page, std::ostream *out)
{
    *out << page.name;
}

class LibraryFailureHtml : public RunnerFixture, public ::testing::WithParamInterface<PageCase>
{
protected:
    void SetUp() override
    {
        RunnerFixture::SetUp();
        library = std::make_shared<FailingLibrary>(GetParam().failing, GetParam().at, Failure);
    }
};

TEST_P(LibraryFailureHtml, SaysErrorAndWhatFailedAndIsTheReportOfItsLog)
{
    ASSERT_EQ(run(Sequence, {"--html", path("during.html"), "--jsonl", path("run.jsonl")}),
              TheLibraryFailed)
        << errorOutput;
    const std::string html = read("during.html");
    EXPECT_NE(html.find("<h1 id=\"verdict\" data-verdict=\"error\">"), std::string::npos);
    EXPECT_NE(html.find("<title>ERROR \u2014 meter</title>"), std::string::npos);
    EXPECT_NE(html.find(std::string("<p id=\"library-failure\"><b>The device library failed:"
                                     "</b> ")
                        + Escaped + ". No call was made after it;"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find(GetParam().shown), std::string::npos) << html;
    EXPECT_EQ(html.find("<SIGSEGV>"), std::string::npos) << "the library's text became markup";

    EXPECT_EQ(pageFromLog("run.jsonl"), withoutWritingTime(html));
}

INSTANTIATE_TEST_SUITE_P(
    Places, LibraryFailureHtml,
    ::testing::Values(
        PageCase{"ThirdOfSixSends", Entry::Send, 3,
                 "<tr class=\"step\" data-verdict=\"error\"><td align=\"right\">2</td>"},
        PageCase{"Version", Entry::Version, 1,
                 "<i>not known: the device library failed</i> (the device library crashed "
                 "(&lt;SIGSEGV&gt;"},
        PageCase{"ClosingDone", Entry::Done, 1, "not closed: Done at the end failed: "}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
