// A send whose code is not the one its step expects fails by that code
// alone, with the library's text of it: what its reply's cells hold is no
// answer, and is not held to the step's limits on the reply. Its call's time
// still is. A send with the expected code is held to every limit.

#include "RunnerScripts.h"

#include <regex>

namespace {

struct FailedSendCase
{
    const char *what;
    uint32_t code;
    bool answered;              // the device's reply, or what an unanswered send leaves
    const char *expect;         // beside the limits on the reply every case sets
    std::vector<const char *> reasons;  // each matched whole, in order
};

void PrintTo(const FailedSendCase &c, std::ostream *out)
{
    *out << c.what;
}

class FailedSend : public RunnerFixture, public ::testing::WithParamInterface<FailedSendCase>
{
};

constexpr const char *NoAnswer = "Za\xF8\xEDzen\xED neodpov\xEC" "d\xEC" "lo";

// A reply the limits below all miss: a device that did not answer leaves
// the receive status 256 and empty cells, read as 0 and "".
void scriptTheSend(const FailedSendCase &c)
{
    if (c.answered)
        scriptTheMeter();
    else {
        ScriptedLibrary::script().reply = cells({0, 0, 0, 0});
        ScriptedLibrary::script().statusRegister = 0;
        ScriptedLibrary::script().rxStatus = 256;
    }
    ScriptedLibrary::script().codes[Entry::Send] = c.code;
    ScriptedLibrary::script().texts[10] = ScriptedLibrary::textCells(NoAnswer);
    ScriptedLibrary::script().sendDuration = std::chrono::milliseconds(3);
}

TEST_P(FailedSend, IsHeldToItsReplysLimitsOnlyWithTheCodeExpected)
{
    const FailedSendCase &c = GetParam();
    scriptTheSend(c);
    const std::string sequence = std::string("[[step]]\ncall = \"init\"\n[[step]]\n") + MeterSend
                                 + "[step.expect]\nrx_status = 0\nstatus = 3\nd1 = 57\n"
                                   "real = { min = 120.0 }\nstring = \"90\"\n"
                                 + c.expect;
    ASSERT_EQ(run(sequence, {"--jsonl", path("run.jsonl"), "--summary", path("shift.csv")}),
              AStepFailed)
        << terminal << errorOutput;
    const std::vector<json> lines = jsonLines("run.jsonl");
    const json &exchange = lines.at(3);
    ASSERT_EQ(exchange.at("call"), "send") << exchange;
    const json &reasons = exchange.at("reasons");
    ASSERT_EQ(reasons.size(), c.reasons.size()) << reasons;
    for (std::size_t i = 0; i < c.reasons.size(); ++i)
        EXPECT_TRUE(std::regex_match(reasons[i].get<std::string>(), std::regex(c.reasons[i])))
            << reasons[i] << " against " << c.reasons[i];
    const std::string first = reasons[0];
    EXPECT_NE(terminal.find("    exchange 1: " + first + "\n"), std::string::npos) << terminal;
    EXPECT_NE(read("shift.csv").find("step 2 send: exchange 1: " + first), std::string::npos)
        << read("shift.csv");
}

const FailedSendCase FailedSendCases[] = {
    {"unanswered, by its code alone", 10, false, "", {"code 10 is not 0: Zařízení neodpovědělo"}},
    {"answered with another code, by its code alone", 10, true, "d2 = 0\n",
     {"code 10 is not 0: Zařízení neodpovědělo"}},
    {"another code, its call's time still held to its max", 10, false, "max_ms = 1\n",
     {"code 10 is not 0: Zařízení neodpovědělo",
      "call time \\d+\\.\\d{3} ms is above its max 1 ms"}},
    {"another code outside a range", 10, false, "code = { max = 9 }\n",
     {"code 10 is above its max 9: Zařízení neodpovědělo"}},
    {"the code expected, its unanswered reply held to every limit", 0, false, "",
     {"rx_status 256 is not 0", "status 00h not 03h", "d1 0 is not 57",
      "real 0 is below its min 120", "string \"\" is not \"90\""}},
    {"code 10 expected by a range, its reply held to every limit", 10, false,
     "code = { max = 10 }\n",
     {"rx_status 256 is not 0", "status 00h not 03h", "d1 0 is not 57",
      "real 0 is below its min 120", "string \"\" is not \"90\""}},
};

INSTANTIATE_TEST_SUITE_P(EachCode, FailedSend, ::testing::ValuesIn(FailedSendCases),
                         [](const auto &info) { return std::to_string(info.index); });

} // namespace
