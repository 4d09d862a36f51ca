// A measurement that misses its limits gives its reason by its name, in its
// unit, its value shown with the decimals its raw value and its scale
// imply.

#include "RunnerScripts.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <regex>

namespace {

struct MeasuredReasonCase
{
    const char *what;
    std::array<uint32_t, 4> reply;   // D1 to D4 as the library writes them
    const char *expect;
    const char *reason;              // a regular expression
};

void PrintTo(const MeasuredReasonCase &c, std::ostream *out)
{
    *out << c.what;
}

class MeasuredReason : public RunnerFixture,
                       public ::testing::WithParamInterface<MeasuredReasonCase>
{
};

// 57 48 0 2 is the packed decimal 123.45; 0xFFFFFF29 is -215 as a signed
// cell, 4294967081 as a library number.
constexpr std::array<uint32_t, 4> MeterReply{57, 48, 0, 2};
constexpr std::array<uint32_t, 4> BelowZero{0xFFFFFF29, 0, 0, 0};

TEST_P(MeasuredReason, NamesTheValueInItsUnit)
{
    const MeasuredReasonCase &c = GetParam();
    scriptTheMeter();
    ScriptedLibrary::script().reply = cells({c.reply[0], c.reply[1], c.reply[2], c.reply[3]});
    ScriptedLibrary::script().sendDuration = std::chrono::milliseconds(3);
    const std::string sequence = std::string("[[step]]\ncall = \"init\"\n[[step]]\n") + MeterSend
                                 + "[step.expect]\n" + c.expect + "\n";
    ASSERT_EQ(run(sequence, {"--jsonl", path("run.jsonl")}), AStepFailed)
        << terminal << errorOutput;
    const std::vector<json> lines = jsonLines("run.jsonl");
    const json &exchange = lines.at(3);
    ASSERT_EQ(exchange.at("type"), "exchange");
    ASSERT_EQ(exchange.at("reasons").size(), 1u) << exchange;
    EXPECT_TRUE(
        std::regex_match(exchange.at("reasons")[0].get<std::string>(), std::regex(c.reason)))
        << exchange.at("reasons")[0];
}

const MeasuredReasonCase MeasuredReasonCases[] = {
    {"a scaled cell, the decimals of its scale", MeterReply,
     R"(d1 = { name = "supply voltage", unit = "V", scale = 0.001, max = 0.05 })",
     "supply voltage 0\\.057 V is above its max 0\\.05 V"},
    {"a scaled rendering, its own decimals and its scale's", MeterReply,
     R"(real = { name = "reading", unit = "mV", scale = 0.1, max = 12 })",
     "reading 12\\.345 mV is above its max 12 mV"},
    {"an offset with more decimals than the rendering", MeterReply,
     R"(real = { offset = 0.125, max = 100 })", "real 123\\.575 is above its max 100"},
    {"decimals asked for", MeterReply,
     R"(d2 = { name = "temperature", unit = "°C", decimals = 1, max = 40 })",
     "temperature 48\\.0 °C is above its max 40 °C"},
    {"a named rendering as the window shows it", MeterReply,
     R"(real = { name = "reading", max = 100 })", "reading 123\\.45 is above its max 100"},
    {"a signed cell", BelowZero, R"(d1 = { name = "temperature", signed = true, min = -100 })",
     "temperature -215 is below its min -100"},
    {"a signed cell scaled", BelowZero,
     R"(d1 = { signed = true, unit = "°C", scale = 0.1, min = -20 })",
     "d1 -21\\.5 °C is below its min -20 °C"},
    {"an unsigned cell", BelowZero, R"(d1 = { name = "count", max = 100 })",
     "count 4294967081 is above its max 100"},
    {"a named call time", MeterReply, R"(max_ms = { max = 1, name = "reply time" })",
     "reply time \\d+\\.\\d{3} ms is above its max 1 ms"},
};

INSTANTIATE_TEST_SUITE_P(EachKind, MeasuredReason, ::testing::ValuesIn(MeasuredReasonCases));

} // namespace
