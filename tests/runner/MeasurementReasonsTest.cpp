// Why an exchange missed a measurement, in plain words: the measurement's
// name, its value in its unit with its decimals, and the limit it missed in
// that unit; a measurement without a name in the words it always had.

#include "Expectations.h"
#include "SequenceReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

struct ReasonCase
{
    const char *what;
    const char *call;
    const char *expect;    // the step's expect, as the file writes it
    // What the exchange returned beyond a code of 0, by the call.
    ReplyData reply;
    const char *real;      // the rendering a send's reply shows as real
    const char *version;   // the rendering a version call shows
    uint32_t baud;
    std::chrono::nanoseconds callTime;
    std::vector<std::string> reasons;
};

void PrintTo(const ReasonCase &c, std::ostream *out)
{
    *out << c.what;
}

Call callNamed(const std::string &name)
{
    return name == "send" ? Call::Send : name == "version" ? Call::Version : Call::GetConfig;
}

class MeasurementReasons : public ::testing::TestWithParam<ReasonCase>
{
};

TEST_P(MeasurementReasons, NameTheMeasurementItsValueAndTheLimitInItsUnit)
{
    const ReasonCase &c = GetParam();
    std::string text = std::string("[[step]]\ncall = \"") + c.call + "\"\n" + c.expect + "\n";
    if (std::string(c.call) == "send")
        text += "message = [1, 2, 3, 4, 5, 6, 7, 8]\n";
    const ReadSequence read = readSequence(text, "s.toml");
    ASSERT_TRUE(read.sequence) << read.problems.front();
    Exchange exchange;
    exchange.call = callNamed(c.call);
    exchange.reply = c.reply;
    exchange.shown.real = c.real;
    exchange.shownVersion = c.version;
    exchange.parameters.baud = c.baud;
    exchange.callTime = c.callTime;
    EXPECT_EQ(unmetExpectations(read.sequence->steps.at(0).expect, exchange), c.reasons);
}

constexpr ReplyData NoReply{};
constexpr auto Quick = microseconds(20);
// What a signed cell of -N holds.
constexpr uint32_t negative(uint32_t n)
{
    return 0u - n;
}

const ReasonCase ReasonCases[] = {
    {"a named, scaled cell above its max", "send",
     "expect = { d1 = { name = \"supply voltage\", unit = \"V\", scale = 0.001, min = 11.5, "
     "max = 12.5 } }",
     {12611, 0, 0, 0}, "", "", 0, Quick, {"supply voltage 12.611 V is above its max 12.5 V"}},
    {"a named, scaled cell below its min", "send",
     "expect = { d1 = { name = \"supply voltage\", unit = \"V\", scale = 0.001, min = 11.5, "
     "max = 12.5 } }",
     {11499, 0, 0, 0}, "", "", 0, Quick, {"supply voltage 11.499 V is below its min 11.5 V"}},
    {"a named, scaled cell on its max", "send",
     "expect = { d1 = { name = \"supply voltage\", unit = \"V\", scale = 0.001, min = 11.5, "
     "max = 12.5 } }",
     {12500, 0, 0, 0}, "", "", 0, Quick, {}},
    {"a scaled cell with its own decimals", "send",
     "expect = { d1 = { name = \"supply\", unit = \"V\", scale = 0.001, decimals = 2, "
     "max = 12.5 } }",
     {12611, 0, 0, 0}, "", "", 0, Quick, {"supply 12.61 V is above its max 12.5 V"}},
    {"a cell with an offset", "send",
     "expect = { d3 = { name = \"temperature\", unit = \"°C\", offset = -273.15, max = 30 } }",
     {0, 0, 310, 0}, "", "", 0, Quick, {"temperature 36.85 °C is above its max 30 °C"}},
    {"a signed, scaled cell below its min", "send",
     "expect = { d2 = { name = \"temperature\", unit = \"°C\", signed = true, scale = 0.1, "
     "min = -40, max = 85 } }",
     {0, negative(401), 0, 0}, "", "", 0, Quick,
     {"temperature -40.1 °C is below its min -40 °C"}},
    {"a signed cell without a name", "send", "expect = { d2 = { signed = true, min = -40 } }",
     {0, negative(41), 0, 0}, "", "", 0, Quick, {"d2 -41 is below its min -40"}},
    {"the same pattern of an unsigned cell", "send", "expect = { d2 = { max = 3 } }",
     {0, negative(41), 0, 0}, "", "", 0, Quick, {"d2 4294967255 is above its max 3"}},
    {"a zero scaled by a negative scale", "send", "expect = { d1 = { scale = -0.1, min = 1 } }",
     NoReply, "", "", 0, Quick, {"d1 0.0 is below its min 1"}},
    {"a plain cell without a name", "send", "expect = { d1 = 57 }", {58, 0, 0, 0}, "", "", 0,
     Quick, {"d1 58 is not 57"}},
    {"every cell missed, in the keys' order", "send",
     "expect = { d4 = 1, d3 = { name = \"c\", max = 1 }, d2 = { signed = true, max = -1 }, "
     "d1 = 57 }",
     {58, 0, 2, 0}, "", "", 0, Quick,
     {"d1 58 is not 57", "d2 0 is above its max -1", "c 2 is above its max 1", "d4 0 is not 1"}},
    {"a named, scaled real", "send",
     "expect = { real = { name = \"level\", unit = \"%\", scale = 0.5, offset = -1, min = 10 } }",
     NoReply, "12.5", "", 0, Quick, {"level 5.25 % is below its min 10 %"}},
    {"a real without a name", "send", "expect = { real = { min = 120.0, max = 130.0 } }",
     NoReply, "131.2", "", 0, Quick, {"real 131.2 is above its max 130"}},
    {"a call time without a name", "send", "expect = { max_ms = 50 }", NoReply, "", "", 0,
     milliseconds(50) + microseconds(1), {"call time 50.001 ms is above its max 50 ms"}},
    {"a named call time", "send", "expect = { max_ms = { max = 50, name = \"reply time\" } }",
     NoReply, "", "", 0, milliseconds(50) + microseconds(1),
     {"reply time 50.001 ms is above its max 50 ms"}},
    {"a named call time on its max", "send",
     "expect = { max_ms = { max = 50, name = \"reply time\" } }", NoReply, "", "", 0,
     milliseconds(50), {}},
    {"a named version", "version",
     "expect = { version = { min = 2, name = \"library version\" } }", NoReply, "", "1.00", 0,
     Quick, {"library version 1.00 is below its min 2"}},
    {"a line parameter with a unit", "getconfig",
     "expect = { baud = { min = 19200, name = \"line speed\", unit = \"Bd\" } }", NoReply, "",
     "", 9600, Quick, {"line speed 9600 Bd is below its min 19200 Bd"}},
};

INSTANTIATE_TEST_SUITE_P(Table, MeasurementReasons, ::testing::ValuesIn(ReasonCases));

} // namespace
