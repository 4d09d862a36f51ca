// A library that returns many distinct codes: the run keeps the first
// sixteen it meets one by one and tells the rest as one entry, of how many
// codes and how many exchanges, alike in JSON Lines, on the terminal and on
// the page, and the page made later from the log is the run's own.
#include "RunnerScripts.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

namespace {

struct CodesCase
{
    const char *name;
    std::vector<uint32_t> codes;   // one for each send, in their order
};

void PrintTo(const CodesCase &codes, std::ostream *out)
{
    *out << codes.name;
}

// DISTINCT codes from 1000 up, each returned TIMES times in a row.
std::vector<uint32_t> distinctCodes(uint32_t distinct, uint32_t times = 1)
{
    std::vector<uint32_t> codes;
    for (uint32_t code = 1000; code < 1000 + distinct; ++code)
        codes.insert(codes.end(), times, code);
    return codes;
}

// What the reports must show, worked out from the codes as sent.
struct Expected
{
    std::map<uint32_t, uint64_t> kept;   // the first 16 distinct codes met
    uint64_t otherCodes = 0;
    bool atLeast = false;
    uint64_t otherExchanges = 0;
};

Expected expectedOf(const std::vector<uint32_t> &codes)
{
    Expected expected;
    std::set<uint32_t> others;
    for (const uint32_t code : codes) {
        if (expected.kept.contains(code) || expected.kept.size() < 16) {
            ++expected.kept[code];
        } else {
            others.insert(code);
            ++expected.otherExchanges;
        }
    }
    // Beyond 4096 other codes they are not told apart any more, so that a
    // library inventing a code on every call takes no more memory.
    expected.otherCodes = std::min<uint64_t>(others.size(), 4096);
    expected.atLeast = others.size() > 4096;
    return expected;
}

std::string sequenceOf(std::size_t sends)
{
    return "name = \"codes\"\n\n[[step]]\ncall = \"init\"\n\n[[step]]\ncall = \"send\"\n"
           "message = [2, 200, 0, 0, 0, 0, 0, 0]\ncount = "
           + std::to_string(sends) + "\ninterval = 0\n";
}

std::size_t occurrences(const std::string &text, const std::string &part)
{
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

class ManyCodes : public RunnerFixture, public ::testing::WithParamInterface<CodesCase>
{
};

TEST_P(ManyCodes, KeepsTheFirstSixteenAndTellsTheRestAsOneEntryInEveryReport)
{
    const std::vector<uint32_t> &codes = GetParam().codes;
    ScriptedLibrary::script().nextCodes[Entry::Send] = {codes.begin(), codes.end()};
    ASSERT_EQ(run(sequenceOf(codes.size()),
                  {"--html", path("during.html"), "--jsonl", path("run.jsonl")}),
              AStepFailed)
        << errorOutput;
    const Expected expected = expectedOf(codes);
    const std::string othersText = (expected.atLeast ? "at least " : "") + std::to_string(expected.otherCodes)
                                   + (expected.otherCodes == 1 ? " other code" : " other codes");

    const json summary = jsonLines("run.jsonl").back();
    ASSERT_EQ(summary["type"], "summary");
    const json &byCode = summary["failures_by_code"];
    std::map<uint32_t, uint64_t> keptInLog;
    for (const json &entry : byCode)
        if (entry.contains("code"))
            keptInLog[entry["code"].get<uint32_t>()] = entry["count"].get<uint64_t>();
    EXPECT_EQ(keptInLog, expected.kept);
    if (expected.otherExchanges == 0) {
        EXPECT_EQ(byCode.size(), expected.kept.size());
    } else {
        ASSERT_EQ(byCode.size(), expected.kept.size() + 1);
        EXPECT_EQ(byCode.back(), (json{{"other_codes", expected.otherCodes},
                                       {"at_least", expected.atLeast},
                                       {"count", expected.otherExchanges}}));
    }

    EXPECT_EQ(occurrences(terminal, "  unexpected code "), expected.kept.size()) << terminal;
    const std::string html = read("during.html");
    EXPECT_EQ(occurrences(html, "<tr class=\"code\">"), expected.kept.size());
    if (expected.otherExchanges == 0) {
        EXPECT_EQ(terminal.find("other code"), std::string::npos) << terminal;
        EXPECT_EQ(html.find("other code"), std::string::npos);
    } else {
        EXPECT_NE(terminal.find("  unexpected code, " + othersText + ": "
                                + std::to_string(expected.otherExchanges) + "\n"),
                  std::string::npos)
            << terminal;
        EXPECT_NE(html.find("<tr class=\"other-codes\"><td></td><td><i>" + othersText
                            + "</i></td><td align=\"right\">"
                            + std::to_string(expected.otherExchanges) + "</td></tr>"),
                  std::string::npos)
            << html;
    }

    EXPECT_EQ(pageFromLog("run.jsonl"), withoutWritingTime(html));
}

// The codes come back in the order a library that counts up would return
// them; a repeated code beyond the sixteenth is one code, not one more.
INSTANTIATE_TEST_SUITE_P(
    Codes, ManyCodes,
    ::testing::Values(CodesCase{"ThreeCodes", distinctCodes(3, 2)},
                      CodesCase{"SixteenCodes", distinctCodes(16)},
                      CodesCase{"SeventeenCodes", distinctCodes(17)},
                      CodesCase{"FortyCodesThriceEach", distinctCodes(40, 3)},
                      CodesCase{"KeptCodesComeBackAfterOthers",
                                [] {
                                    std::vector<uint32_t> codes = distinctCodes(20);
                                    codes.insert(codes.end(), {1000, 1019, 1015, 1019});
                                    return codes;
                                }()},
                      CodesCase{"MoreThanAreCounted", distinctCodes(16 + 4096 + 20)}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
