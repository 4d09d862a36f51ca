/*
 * Runs one four-step sequence against a scripted device library and searches the HTML it produces
 * as plain text. The constants, the sequence and the fixture's script all describe the same forty
 * sends, so changing one means changing the others. The page is read back from the file the run
 * wrote, its SVG plots are cut out by regular expression, and the failures their marks carry are
 * added up. Other tests feed the run's JSON Lines log, whole or damaged, back through --from, or
 * check that wrong option combinations are refused.
 */
#include "Occurrences.h"
#include "RunnerFixture.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <regex>

// The HTML report on the scripted fake: what it shows of a run, that no
// text from the run becomes markup, and that the report made later from
// the run's JSON Lines log is the one made during the run.
namespace {

using ScriptedLibrary::Entry;

// Must equal the count of the "drift" step in the sequence below.
constexpr int Sends = 40;
// Sends 16 to 20 get no reply; sends 31 to 40 bring a D1 above its max.
constexpr int FirstUnanswered = 16;
constexpr int LastUnanswered = 20;
// Follows from the step's max of 30: D1 carries the number of the send, so send 31 is the first
// one above it.
constexpr int FirstTooHigh = 31;

// The names carry tags, quotes and an ampersand on purpose. The sequence's name even holds a
// ready-made "&amp;", which has to come out as "&amp;amp;", showing that text which looks escaped
// is escaped again.
constexpr const char *Drifting = R"(name = "Drift <b>&amp; \"č\"</b>"

[[step]]
call = "version"

[[step]]
call = "init"

[[step]]
name = "reading <script>alert('x')</script> & \"drift\""
call = "send"
message = [2, 200, 0, 0, 0, 0, 0, 0]
count = 40
interval = 1
[step.expect]
d1 = { min = 0, max = 30 }
status = { mask = "0x0003", equals = "0x0003" }
max_ms = 1000

[[step]]
call = "done"
)";

// Scripts the fake so that the send step fails in two separate ways, by code and by limit, in
// stretches that do not overlap.
class HtmlReportTest : public RunnerFixture
{
protected:
    void SetUp() override
    {
        RunnerFixture::SetUp();
        ScriptedLibrary::Script &script = ScriptedLibrary::script();
        // Queues one code per send, in order: fifteen zeros, five times 10, then twenty zeros.
        for (int send = 1; send <= Sends; ++send)
            script.nextCodes[Entry::Send].push_back(
                send >= FirstUnanswered && send <= LastUnanswered ? 10 : 0);
        // Single bytes that the page must show as "Zařízení neodpovídá". The literal is split
        // before the "d" because that letter is a hex digit and would otherwise be read as part of
        // the escape \xED.
        script.texts[10] = ScriptedLibrary::textCells("Za\xF8\xEDzen\xED neodpov\xED" "d\xE1 <i>&");
        script.statusRegister = 3;
        // Counts first and answers afterwards, so the first send brings D1 = 1. Sends 16 to 20 get
        // cells as well, with values inside the limits; only their code 10 tells that these are no
        // answers.
        script.duringSend = [this] {
            ++sends;
            ScriptedLibrary::script().reply = cells({uint32_t(sends), 0, 0, 2});
        };
    }

    // Every plot of the page: its data-plot and its whole SVG.
    static std::vector<std::pair<std::string, std::string>> plots(const std::string &html)
    {
        std::vector<std::pair<std::string, std::string>> found;
        // [\s\S] also matches line breaks, which a dot would not, and the lazy *? ends each match
        // at the first closing tag, so neighbouring plots are not merged into one. The raw string
        // needs its own delimiter because the pattern contains )".
        const std::regex plot(R"re(<svg[^>]*data-plot="([^"]*)"[^>]*>[\s\S]*?</svg>)re");
        for (std::sregex_iterator it(html.begin(), html.end(), plot), end; it != end; ++it)
            found.emplace_back((*it)[1], (*it)[0]);
        return found;
    }

    // The failed exchanges a plot marks, summed over its marks.
    static uint64_t sum(const std::string &svg, const std::string &markClass)
    {
        uint64_t total = 0;
        // One mark can stand for several exchanges, so the data-count values are added instead of
        // the marks being counted. The class name is pasted in before a closing quote, which lets
        // a caller pass event-mark" data-kind="code to narrow the match by a second attribute.
        const std::regex mark("class=\"" + markClass + "\"[^>]*data-count=\"([0-9]+)\"");
        for (std::sregex_iterator it(svg.begin(), svg.end(), mark), end; it != end; ++it)
            total += std::stoull((*it)[1]);
        return total;
    }

    // Sends made so far in this test; GoogleTest builds a new fixture for each test, so it starts
    // at 0 every time.
    int sends = 0;
};

TEST_F(HtmlReportTest, FailingRunShowsEachStepEachLimitedValueAndEveryFailure)
{
    ASSERT_EQ(run(Drifting, {"--html", path("report.html")}), AStepFailed) << errorOutput;
    const std::string html = read("report.html");
    ASSERT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("<h1 id=\"verdict\" data-verdict=\"fail\">"), std::string::npos);
    // The closing quote after "step" keeps rows of longer class names, such as
    // "step-measurements", out of the count.
    EXPECT_EQ(occurrences(html, "<tr class=\"step\""), 4u);
    EXPECT_EQ(occurrences(html, "<tr class=\"step\" data-verdict=\"fail\">"), 1u);

    // A value's plot marks its own failures; the strip every failure by kind.
    const uint64_t unanswered = LastUnanswered - FirstUnanswered + 1;
    // Both ends are included: 40 - 31 + 1 = 10 sends too high, and likewise 20 - 16 + 1 = 5
    // unanswered.
    const uint64_t tooHigh = Sends - FirstTooHigh + 1;
    const auto drawn = plots(html);
    std::vector<std::string> ids;
    for (const auto &[id, svg] : drawn)
        ids.push_back(id);
    // The order counts too, since the checks below pick the plots by position.
    EXPECT_EQ(ids, (std::vector<std::string>{"events", "d1", "status", "call-time",
                                             "call-time-histogram"}));
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(sum(drawn.at(1).second, "failure-mark"), tooHigh);
    EXPECT_EQ(sum(drawn.at(2).second, "failure-mark"), 0u);
    EXPECT_EQ(sum(drawn.at(3).second, "failure-mark"), 0u);
    EXPECT_EQ(sum(drawn.at(0).second, "event-mark\" data-kind=\"code"), unanswered);
    EXPECT_EQ(sum(drawn.at(0).second, "event-mark\" data-kind=\"limit"), tooHigh);
    // Without a kind the sum covers every mark of the strip, 5 + 10 = 15, so a failure marked
    // under a further kind would show up here.
    EXPECT_EQ(sum(drawn.at(0).second, "event-mark"), unanswered + tooHigh);
    // The unanswered sends are a stretch without a reply, and their numbers
    // are not drawn as the device's.
    EXPECT_EQ(occurrences(drawn.at(1).second, "class=\"no-reply\""), 1u);
    // The histogram's bars add up to all 40 sends: an unanswered send has a call time as well.
    EXPECT_EQ(sum(drawn.at(4).second, "bar"), uint64_t(Sends));

    EXPECT_NE(html.find("<tr class=\"code\"><td align=\"right\">10</td><td>Zařízení neodpovídá "
                        "&lt;i&gt;&amp;</td><td align=\"right\">5</td></tr>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<tr class=\"limits\">"), std::string::npos);
}

TEST_F(HtmlReportTest, TextsFromTheRunAreShownAsTextNeverAsMarkup)
{
    // The unit adds a third source of markup, the command line, beside the sequence's names and
    // the library's error text.
    ASSERT_EQ(run(Drifting, {"--html", path("report.html"), "--unit", "<SN & 1>"}), AStepFailed);
    const std::string html = read("report.html");
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    // Searched with the "&" that follows it in the library's text, because the page may use <i>
    // tags of its own.
    EXPECT_EQ(html.find("<i>&"), std::string::npos);
    EXPECT_NE(html.find("reading &lt;script&gt;alert(&apos;x&apos;)&lt;/script&gt; &amp; "
                        "&quot;drift&quot;"),
              std::string::npos);
    EXPECT_NE(html.find("Drift &lt;b&gt;&amp;amp; &quot;č&quot;&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(html.find("&lt;SN &amp; 1&gt;"), std::string::npos);
}

TEST_F(HtmlReportTest, ReportFromTheRunsLogIsTheReportMadeDuringTheRun)
{
    ASSERT_EQ(run(Drifting, {"--html", path("during.html"), "--jsonl", path("run.jsonl"),
                             "--unit", "SN-1", "--operator", "Jana"}),
              AStepFailed);
    // Forgets the calls of the run itself, so that any call found below was made while reading the
    // log.
    ScriptedLibrary::clearCalls();
    std::ostringstream out, errors;
#ifndef _WIN32
    // Made on a computer in another time zone, it shows the run's own times.
    const char *const zone = std::getenv("TZ");
    // Copied because setenv may invalidate the string that getenv returned; afterwards the pointer
    // only tells whether TZ was set at all.
    const std::string savedZone = zone ? zone : "";
    setenv("TZ", "XYZ+05:30", 1);
    tzset();
#endif
    const int code = runRunner({"morv2744-run", "--html", path("later.html"), "--from",
                                path("run.jsonl")},
                               {out, errors, false}, libraryLoader());
#ifndef _WIN32
    // The zone belongs to the whole process, so it is put back before the checks. An unset TZ is
    // removed again, not set to an empty value, which would mean something different.
    if (zone)
        setenv("TZ", savedZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
#endif
    // The logged run failed, yet this call passes: its exit code tells whether the report was
    // made, not the verdict inside it.
    EXPECT_EQ(code, EveryStepPassed) << errors.str();
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    EXPECT_TRUE(librariesAsked.size() == 1) << "the log's report loads no library";
    const std::string during = read("during.html");
    EXPECT_NE(during.find("data-plot=\"d1\""), std::string::npos);
    EXPECT_EQ(withoutWritingTime(read("later.html")), withoutWritingTime(during));
}

TEST_F(HtmlReportTest, InterruptedRunIsWrittenAndSaysSo)
{
    // Replaces the fixture's handler, so D1 no longer counts up. The stop comes during the fifth
    // send, well before the first scripted failure at send 16.
    ScriptedLibrary::script().duringSend = [this] {
        if (++sends == 5)
            StopRequest::request();
    };
    ASSERT_EQ(run(Drifting, {"--html", path("report.html")}), Interrupted);
    const std::string html = read("report.html");
    EXPECT_NE(html.find("data-verdict=\"interrupted\""), std::string::npos);
    EXPECT_NE(html.find("<p id=\"interrupted\">"), std::string::npos);
    EXPECT_NE(html.find("INTERRUPTED"), std::string::npos);
}

#ifndef _WIN32
// The sequence alone would end with AStepFailed, so this also shows that an incomplete report
// outranks a failed step in the exit code.
TEST_F(HtmlReportTest, ReportThatCannotBeWrittenEndsTheRunWithExit4)
{
    EXPECT_EQ(run(Drifting, {"--html", "/dev/full"}), AReportIsIncomplete);
    EXPECT_NE(errorOutput.find("the HTML report \"/dev/full\""), std::string::npos)
        << errorOutput;
}
#endif

// A log that is no run, or holds a wrong line before its end, makes no
// report, and leaves none behind.
TEST_F(HtmlReportTest, BrokenLogMakesNoReport)
{
    ASSERT_EQ(run(Drifting, {"--jsonl", path("run.jsonl")}), AStepFailed);
    const std::string log = read("run.jsonl");
    // One past the first newline: the text before it is the whole "run" line, the text from it on
    // is a log without that line.
    const auto firstLineEnd = log.find('\n') + 1;
    const struct
    {
        std::string content;
        std::string message;
    } cases[] = {
        {"", "holds no run: it is empty"},
        // A run line cut short is no run to show.
        {log.substr(0, firstLineEnd / 2), "line 1: "},
        {log.substr(firstLineEnd), "line 1: the log does not begin with the run's \"run\" line"},
        {log.substr(0, firstLineEnd) + "{\"type\": \"exchange\"\n", "line 2: "},
        {log.substr(0, firstLineEnd) + "not json\n", "line 2: "},
        {log + log.substr(0, firstLineEnd), "a line after the run's summary"},
        {log.substr(0, firstLineEnd) + "{\"type\": \"picture\"}\n", "\"picture\" is none"},
        // A time no run takes, which would overflow the clock's arithmetic.
        {std::regex_replace(log, std::regex("\"duration_s\":[0-9.e+-]+"),
                            "\"duration_s\":1e300", std::regex_constants::format_first_only),
         "\"duration_s\" is out of range"},
        {std::regex_replace(log, std::regex("\"call_ms\":[0-9.e+-]+"), "\"call_ms\":-1",
                            std::regex_constants::format_first_only),
         "\"call_ms\" is out of range"},
        {std::regex_replace(log, std::regex("\"time\":\"[0-9]{4}"), "\"time\":\"9999",
                            std::regex_constants::format_first_only),
         "\"time\" is out of range"},
    };
    for (const auto &[content, message] : cases) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the runner opens it; each case overwrites the one before.
        std::ofstream(path("broken.jsonl"), std::ios::binary) << content;
        std::ostringstream out, errors;
        EXPECT_EQ(runRunner({"morv2744-run", "--html", path("report.html"), "--from",
                             path("broken.jsonl")},
                            {out, errors, false}, libraryLoader()),
                  UsageError);
        EXPECT_NE(errors.str().find(message), std::string::npos) << errors.str();
        EXPECT_NE(errors.str().find("no report was made"), std::string::npos) << errors.str();
        // The run above was made without --html, so a file found here can only come from a broken
        // log.
        EXPECT_FALSE(std::filesystem::exists(path("report.html"))) << message;
    }
}

TEST_F(HtmlReportTest, FromTakesOnlyTheHtmlReportAndNoRunsOptions)
{
    // Not a usable log either, but the messages expected below are about the options, so these
    // must be refused before the content is complained about.
    std::ofstream(path("run.jsonl"), std::ios::binary) << "{}\n";
    const struct
    {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--from", path("run.jsonl")}, "--from needs --html FILE"},
        {{"--from", path("run.jsonl"), "--html", path("r.html"), path("s.toml")},
         "give no SEQUENCE with it"},
        {{"--from", path("run.jsonl"), "--html", path("r.html"), "--jsonl", path("o.jsonl")},
         "--jsonl comes from a run"},
        {{"--from", path("run.jsonl"), "--html", path("r.html"), "--unit", "SN-1"},
         "--unit cannot be used with --from"},
        {{"--from", path("run.jsonl"), "--html", path("run.jsonl")},
         "is the run's log"},
        {{"--html", path("r.html")}, "SEQUENCE is required"},
    };
    for (const auto &[options, message] : cases) {
        std::vector<std::string> arguments{"morv2744-run"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::ostringstream out, errors;
        EXPECT_EQ(runRunner(arguments, {out, errors, false}, libraryLoader()), UsageError)
            << message;
        EXPECT_NE(errors.str().find(message), std::string::npos) << errors.str();
        EXPECT_FALSE(std::filesystem::exists(path("r.html")));
    }
    // One case names the log as its own HTML output; the log must come through that unchanged.
    EXPECT_EQ(read("run.jsonl"), "{}\n");
}

} // namespace
