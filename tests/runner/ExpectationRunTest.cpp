// Each kind of expectation, met and missed, with the reason a miss gives.

#include "RunnerScripts.h"

#include <regex>

namespace {

// One row is one run: the step's text and its expectation are joined into a sequence, and the
// reason decides whether that run must pass or fail.
struct ExpectationCase
{
    const char *what;
    // Has to end with a line end, since the expect line is appended directly to it.
    const char *step;        // the step's call and values, before its expect
    const char *expect;
    // A regular expression that must match the whole reason, so a literal dot is escaped and a
    // varying call time can be given as digits.
    const char *reason;      // empty when the exchange passes
};

// GoogleTest finds this by the argument's type, so it stays in the same namespace; a failing row
// is then shown by its words.
void PrintTo(const ExpectationCase &c, std::ostream *out)
{
    *out << c.what;
}

class Expectation : public RunnerFixture, public ::testing::WithParamInterface<ExpectationCase>
{
};


// The fake's meter answers 57 48 0 2 (123.45, "90"), status 03h, receive
// status 0, code 0; its version is 1.00, its handle 10052, its line 9600,
// 200 ms, 2 repetitions; a send takes at least 3 ms.
TEST_P(Expectation, PassesOrFailsWithItsReason)
{
    scriptTheMeter();
    // Long enough that max_ms = 1 is surely missed, and far below the 60000 of the row that meets
    // it.
    ScriptedLibrary::script().sendDuration = std::chrono::milliseconds(3);
    const ExpectationCase &c = GetParam();
    // The init comes first so that the call under test is made inside a session.
    const std::string sequence = std::string("[[step]]\ncall = \"init\"\n[[step]]\n") + c.step
                                 + "expect = { " + c.expect + " }\n";
    const bool passes = std::string(c.reason).empty();
    ASSERT_EQ(run(sequence, {"--jsonl", path("run.jsonl")}), passes ? EveryStepPassed : AStepFailed)
        << terminal << errorOutput;
    const std::vector<json> lines = jsonLines("run.jsonl");
    // The index counts on the number of log lines written before the tested step's exchange; a
    // change there moves it.
    const json &exchange = lines.at(3);
    ASSERT_EQ(exchange.at("type"), "exchange");
    if (passes) {
        EXPECT_EQ(exchange.at("reasons"), json::array());
        return;
    }
    // Exactly one reason, so a miss does not set off other expectations; the assertion also guards
    // the [0] below.
    ASSERT_EQ(exchange.at("reasons").size(), 1u) << exchange;
    EXPECT_TRUE(
        std::regex_match(exchange.at("reasons")[0].get<std::string>(), std::regex(c.reason)))
        << exchange.at("reasons")[0];
    // Searched with the log's own text, not the pattern, so both reports must give the same
    // reason, down to the measured time.
    EXPECT_NE(terminal.find("    exchange 1: " + exchange.at("reasons")[0].get<std::string>()),
              std::string::npos)
        << terminal;
}

// The answer's bytes 57 48 0 2 are 39h 30h 00h 02h; read from the last to the first they make the
// dword 02003039h, and 3039h is 12345, the digits of 123.45. Under the mask 06h, status 03h leaves
// 02h.
const ExpectationCase ExpectationCases[] = {
    {"code met", MeterSend, "code = 0", ""},
    {"code missed", MeterSend, "code = { min = 1, max = 9 }", "code 0 is below its min 1: text 0"},
    {"rx_status met", MeterSend, "rx_status = 0", ""},
    {"rx_status missed", MeterSend, "rx_status = 256", "rx_status 0 is not 256"},
    {"status met", MeterSend, "status = { mask = \"$02\", equals = 2 }", ""},
    {"status missed under a mask", MeterSend, "status = { mask = \"$06\", equals = 6 }",
     "status 03h under the mask 06h is 02h, not 06h"},
    {"status missed whole", MeterSend, "status = 1", "status 03h not 01h"},
    {"d1 met", MeterSend, "d1 = 57", ""},
    {"d2 above its max", MeterSend, "d2 = { max = 40 }", "d2 48 is above its max 40"},
    {"d4 met by a range", MeterSend, "d4 = { min = 2, max = 2 }", ""},
    {"real met", MeterSend, "real = { min = 123.45, max = 123.45 }", ""},
    {"real above its max", MeterSend, "real = { min = 120.0, max = 123.4 }",
     "real 123\\.45 is above its max 123\\.4"},
    {"string met", MeterSend, "string = \"90\"", ""},
    {"string missed", MeterSend, "string = \"91\"", "string \"90\" is not \"91\""},
    {"dword met", MeterSend, "dword = \"02003039h\"", ""},
    {"dword missed", MeterSend, "dword = \"02003038h\"", "dword \"02003039h\" is not \"02003038h\""},
    {"max_ms met", MeterSend, "max_ms = 60000", ""},
    {"max_ms missed", MeterSend, "max_ms = 1", "call time \\d+\\.\\d{3} ms is above its max 1 ms"},
    {"version met", "call = \"version\"\n", "version = { min = 1.00 }", ""},
    {"version below its min", "call = \"version\"\n", "version = { min = 1.01 }",
     "version 1\\.00 is below its min 1\\.01"},
    {"line parameters met", "call = \"getconfig\"\n", "baud = 9600, timeout = 200, repetitions = 2",
     ""},
    {"baud missed", "call = \"getconfig\"\n", "baud = 19200", "baud 9600 is not 19200"},
    {"timeout missed", "call = \"getconfig\"\n", "timeout = { max = 100 }",
     "timeout 200 is above its max 100"},
    {"repetitions missed", "call = \"getconfig\"\n", "repetitions = \"$F\"",
     "repetitions 2 is not 15"},
};

// Without a name generator the tests are numbered by row, so a row put in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(EachKind, Expectation, ::testing::ValuesIn(ExpectationCases));

} // namespace
