// A step's reasons as the HTML report lists them: each text once with its
// count and its first ten exchanges, the first sixteen texts apart and the
// rest together, the library's failure on a line of its own, and each
// attempt grouped alone.

#include "GroupedReasons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text repeated where many exchanges must fall into one group. It is built into the expected
// lines as well, so a case compares the grouping and not the wording.
const std::string Alarm = "status 80h under the mask 80h is 80h, not 00h";

struct Failed
{
    uint64_t index;
    std::vector<std::string> failures;
    uint64_t attempt = 1;
    // Makes the exchange's first failure its libraryFailure too, so a row that sets it needs at
    // least one failure: front() on an empty vector is undefined.
    bool libraryFailed = false;
};

struct GroupingCase
{
    const char *name;
    std::vector<Failed> exchanges;
    std::vector<std::string> lines;
};

// Gives exchanges 8, 16 and so on up to 8 * COUNT. A COUNT of 25 ends at exchange 200, of which
// the line names ten, up to 80, and counts the other 15.
std::vector<Failed> everyEighth(uint64_t count, const std::string &reason)
{
    std::vector<Failed> exchanges;
    for (uint64_t index = 8; index <= 8 * count; index += 8)
        exchanges.push_back({index, {reason}});
    return exchanges;
}

// "reason 1" to "reason COUNT", one an exchange from FIRST on.
std::vector<Failed> distinct(uint64_t count, uint64_t first = 1)
{
    std::vector<Failed> exchanges;
    for (uint64_t i = 1; i <= count; ++i)
        exchanges.push_back({first + i - 1, {"reason " + std::to_string(i)}});
    return exchanges;
}

// "reason FIRST: exchange FIRST" to "reason LAST: exchange LAST".
std::vector<std::string> reasonLines(uint64_t last, uint64_t first = 1)
{
    std::vector<std::string> lines;
    for (uint64_t i = first; i <= last; ++i)
        lines.push_back("reason " + std::to_string(i) + ": exchange " + std::to_string(i));
    return lines;
}

// T is deduced from whichever argument is already a vector, as a braced list gives the compiler
// nothing to deduce from. At least one of the two must therefore be typed. FIRST is taken by
// value, so the caller's vector stays as it was.
template <typename T>
std::vector<T> joined(std::vector<T> first, const std::vector<T> &then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// In "the rest together", reasons 17 to 20 come after the sixteen texts kept apart, so exchanges
// 17 to 20 share the last line. Exchange 21 goes back to reason 1's own line. Exchange 22 has two
// late texts but counts once, and 23 brings a new one, which makes six. The library's failure
// keeps its own line although sixteen texts came before it. A later attempt drops the earlier
// one's lines, even when it has no failures itself.
const GroupingCase Cases[] = {
    {"none", {{1, {}}, {2, {}}}, {}},
    {"one", {{1, {}}, {3, {"d1 31 is above its max 30"}}}, {"d1 31 is above its max 30: exchange 3"}},
    {"seven alike", everyEighth(7, Alarm),
     {Alarm + ": exchanges 8, 16, 24, 32, 40, 48, 56 (7)"}},
    {"ten alike", everyEighth(10, Alarm),
     {Alarm + ": exchanges 8, 16, 24, 32, 40, 48, 56, 64, 72, 80 (10)"}},
    {"past ten", everyEighth(25, Alarm),
     {Alarm + ": exchanges 8, 16, 24, 32, 40, 48, 56, 64, 72, 80 and 15 more (25)"}},
    {"in their first order",
     {{1, {"b"}}, {2, {"a", "b"}}, {5, {"a"}}, {6, {"c"}}},
     {"b: exchanges 1, 2 (2)", "a: exchanges 2, 5 (2)", "c: exchange 6"}},
    {"a text twice in one exchange counts it once", {{4, {"x", "x"}}, {9, {"x"}}},
     {"x: exchanges 4, 9 (2)"}},
    {"sixteen apart", distinct(16), reasonLines(16)},
    {"the rest together",
     joined(distinct(20), {{21, {"reason 1"}}, {22, {"reason 18", "reason 19"}}, {23, {"reason 30"}}}),
     joined({"reason 1: exchanges 1, 21 (2)"},
            joined(reasonLines(16, 2),
                   {"other reasons: exchanges 17, 18, 19, 20, 22, 23 (6)"}))},
    {"the rest past ten", distinct(40),
     joined(reasonLines(16),
            {"other reasons: exchanges 17, 18, 19, 20, 21, 22, 23, 24, 25, 26 and 14 more (24)"})},
    {"the library's failure past sixteen",
     joined(distinct(17), {{18, {"the device library did not return from Send within 5045 ms"},
                            1, true}}),
     joined(reasonLines(16), {"the device library did not return from Send within 5045 ms: "
                              "exchange 18",
                              "other reasons: exchange 17"})},
    {"the last attempt's alone",
     {{8, {Alarm}}, {16, {Alarm}}, {3, {"d1 31 is above its max 30"}, 2}, {8, {Alarm}, 2}},
     {"d1 31 is above its max 30: exchange 3", Alarm + ": exchange 8"}},
    {"an attempt that passed", {{8, {Alarm}}, {1, {}, 2}, {2, {}, 2}}, {}},
};

TEST(GroupedReasonsTest, EachTextOnceWithItsCountAndFirstExchanges)
{
    for (const GroupingCase &c : Cases) {
        // A new object for each case, since add() gathers state that would otherwise run on into
        // the next one.
        GroupedReasons reasons;
        for (const Failed &failed : c.exchanges) {
            Exchange exchange;
            exchange.index = failed.index;
            exchange.attempt = failed.attempt;
            exchange.failures = failed.failures;
            if (failed.libraryFailed)
                exchange.libraryFailure = failed.failures.front();
            reasons.add(exchange);
        }
        EXPECT_EQ(reasons.lines(), c.lines) << c.name;
        // The attempt is the last exchange's, so two exchanges of attempt 2 after two of attempt 1
        // give 2. The test for empty keeps back() off an empty vector.
        EXPECT_EQ(reasons.attempt(), c.exchanges.empty() ? 1u : c.exchanges.back().attempt)
            << c.name;
    }
}

} // namespace
