// A unit, an operator, a station or a parameter's value typed on a terminal
// in another encoding (Latin-2 typing "Jiří") is no UTF-8: every report
// still is, each part that is none shown as U+FFFD, as JSON Lines always
// showed it, and the run's verdict is the run's.

#include "RunnerScripts.h"

#include <utility>

namespace {

using InvalidUtf8Texts = RunnerFixture;

constexpr const char *LabelledSend = "[parameters]\nlabel = \"none\"\n[[step]]\n"
                                     "call = \"send\"\nmessage = [2, 200, 0, 0, 0, 0, 0, 0]\n";

// Whether TEXT is UTF-8 by nlohmann::json's own reading, which refuses to
// write a string that is not.
bool isUtf8ByJson(const std::string &text)
{
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::type_error &) {
        return false;
    }
}

constexpr const char *Replacement = "\xEF\xBF\xBD";

// Each typed text and what the reports show of it, by Python's decoder
// with errors="replace".
const std::pair<std::string, std::string> TypedTexts[] = {
    {"Ji\xF8\xED", std::string("Ji") + Replacement + Replacement},
    {"SN-\x80\xBF", std::string("SN-") + Replacement + Replacement},
    {"over\xC0\xAFlong", std::string("over") + Replacement + Replacement + "long"},
    {"surrogate \xED\xA0\x80", std::string("surrogate ") + Replacement + Replacement + Replacement},
    {"cut \xE2\x82", std::string("cut ") + Replacement},
};

TEST_F(InvalidUtf8Texts, EveryReportIsUtf8WithEachBrokenPartReplaced)
{
    const char *files[] = {"run.xml", "run.html", "shift.csv", "run.csv", "run.jsonl"};
    for (const auto &[typed, shown] : TypedTexts) {
        SCOPED_TRACE(shown);
        resetLibrary();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ASSERT_EQ(run(LabelledSend,
                      {"--unit", typed, "--operator", typed, "--station", typed, "--set",
                       "label=" + typed, "--junit", path("run.xml"), "--html", path("run.html"),
                       "--summary", path("shift.csv"), "--record", path("run.csv"), "--jsonl",
                       path("run.jsonl")}),
                  EveryStepPassed)
            << errorOutput;
        for (const char *file : files)
            EXPECT_TRUE(isUtf8ByJson(read(file))) << file;
        EXPECT_TRUE(isUtf8ByJson(terminal)) << terminal;

        const std::string junit = read("run.xml");
        for (const char *property : {"unit", "operator", "station", "parameter label"})
            EXPECT_NE(junit.find(std::string("name=\"") + property + "\" value=\"" + shown + "\""),
                      std::string::npos)
                << property << "\n" << junit;
        EXPECT_NE(read("run.html").find("<td>" + shown + "</td>"), std::string::npos);
        EXPECT_NE(read("shift.csv").find("," + shown + "," + shown + ","), std::string::npos)
            << "station, then unit and operator" << read("shift.csv");
        EXPECT_NE(read("shift.csv").find("label=\"\"" + shown + "\"\""), std::string::npos)
            << read("shift.csv");
        const json start = jsonLines("run.jsonl").at(0);
        for (const char *key : {"unit", "operator", "station"})
            EXPECT_EQ(start.at(key), shown) << key;
        EXPECT_EQ(start.at("parameters").at("label"), shown);
        EXPECT_NE(terminal.find("unit \"" + shown + "\""), std::string::npos) << terminal;
    }
}

// The command line the page shows holds the typed bytes too; a sequence's
// file is still opened by its own name's bytes, which need be no UTF-8. On
// Windows a name is UTF-16, and the command line comes as UTF-8 whatever it
// holds, so no name has such bytes there.
#ifndef _WIN32
TEST_F(InvalidUtf8Texts, FileNamesAreOpenedByTheirBytesAndShownReplaced)
{
    const std::string junit = path("Ji\xF8\xED.xml");
    ASSERT_EQ(run(LabelledSend, {"--unit", "Ji\xF8\xED", "--junit", junit, "--html",
                                 path("run.html")}),
              EveryStepPassed)
        << errorOutput;
    EXPECT_TRUE(std::filesystem::exists(junit));
    const std::string page = read("run.html");
    EXPECT_TRUE(isUtf8ByJson(page));
    EXPECT_NE(page.find(std::string("--unit Ji") + Replacement + Replacement + " --junit"),
              std::string::npos)
        << page;
    EXPECT_TRUE(isUtf8ByJson(wholeFile(junit)));
}
#endif

} // namespace
