// A measurement's table in a step's expect: every form refused with its one
// problem at its line and column, and every form accepted read into its
// limits and its measurement.

#include "SequenceReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A step of CALL whose expect, on the file's third line, is EXPECT.
std::string stepExpecting(const std::string &call, const std::string &expect)
{
    std::string text = "[[step]]\ncall = \"" + call + "\"\n" + expect + "\n";
    if (call == "send")
        text += "message = [1, 2, 3, 4, 5, 6, 7, 8]\n";
    return text;
}

struct RefusedCase
{
    const char *what;
    const char *call;
    const char *expect;
    const char *problem;   // the file's one problem, after its name
};

const RefusedCase RefusedCases[] = {
    {"an empty name", "send", "expect = { d1 = { name = \"\", min = 1 } }",
     "3:26: d1 name must not be empty: without a name, a measurement is called by its key"},
    {"a name that is no text", "send", "expect = { d1 = { name = 5, min = 1 } }",
     "3:26: d1 name must be a string, not an integer"},
    {"a unit that is no text", "send", "expect = { d1 = { unit = 1, min = 1 } }",
     "3:26: d1 unit must be a string, not an integer"},
    {"a scale of 0", "send", "expect = { d1 = { scale = 0, min = 1 } }",
     "3:27: d1 scale must not be 0, which would make every value the offset"},
    {"a scale that is not finite", "send", "expect = { d1 = { scale = inf, min = 1 } }",
     "3:27: d1 scale must be a finite number"},
    {"an offset in words", "send", "expect = { d1 = { offset = \"1\", min = 1 } }",
     "3:28: d1 offset must be a number, not a string"},
    {"10 decimals", "send", "expect = { d1 = { decimals = 10, min = 1 } }",
     "3:30: d1 decimals 10 is out of range: 0 to 9"},
    {"decimals below none", "send", "expect = { d1 = { decimals = -1, min = 1 } }",
     "3:30: d1 decimals -1 is out of range: 0 to 9"},
    {"decimals of a fraction", "send", "expect = { d1 = { decimals = 2.5, min = 1 } }",
     "3:30: d1 decimals must be an integer, not a float"},
    {"signed in words", "send", "expect = { d1 = { signed = \"yes\", min = 1 } }",
     "3:28: d1 signed must be true or false, not a string"},
    {"signed on real", "send", "expect = { real = { signed = true, min = 1 } }",
     "3:21: unknown key \"signed\" in real; it takes min, max, name, unit, decimals, scale, "
     "offset"},
    {"signed on real, written as a number", "send", "expect = { real = { min = 1, signed = 1 } }",
     "3:30: unknown key \"signed\" in real; it takes min, max, name, unit, decimals, scale, "
     "offset"},
    {"a scale on version", "version", "expect = { version = { min = 1, scale = 0.01 } }",
     "3:33: unknown key \"scale\" in version; it takes min, max, name, unit, decimals"},
    {"a scale of 0 on version", "version", "expect = { version = { min = 1, scale = 0 } }",
     "3:33: unknown key \"scale\" in version; it takes min, max, name, unit, decimals"},
    {"a unit on max_ms", "init", "expect = { max_ms = { max = 50, unit = \"s\" } }",
     "3:33: unknown key \"unit\" in max_ms; it takes max, name, decimals"},
    {"an exact value in a scaled measurement", "send",
     "expect = { d1 = { scale = 0.001, min = 11.5, equals = 12 } }",
     "3:46: unknown key \"equals\" in d1; it takes min, max, name, unit, decimals, scale, "
     "offset, signed"},
    {"neither min nor max", "send", "expect = { d1 = { name = \"supply\" } }",
     "3:17: d1 needs a min, a max or both"},
    {"a scaled min above its max", "send",
     "expect = { d1 = { scale = 0.001, min = 12.5, max = 11.5 } }",
     "3:17: d1 has its min above its max"},
    {"a max_ms table without its max", "init", "expect = { max_ms = { name = \"reply time\" } }",
     "3:21: max_ms needs its max"},
    {"a max_ms in words", "init", "expect = { max_ms = { max = \"fast\", name = \"reply time\" } }",
     "3:29: max_ms max must be a number, not a string"},
    {"a max_ms of 0 in a table", "init", "expect = { max_ms = { max = 0, name = \"reply time\" } }",
     "3:21: max_ms 0 can never be met: every call takes some time"},
    {"an empty name of max_ms", "init", "expect = { max_ms = { max = 50, name = \"\" } }",
     "3:40: max_ms name must not be empty: without a name, a measurement is called by its key"},
    {"a name two measurements share", "send",
     "expect = { d1 = { name = \"x\", min = 1 }, d2 = { name = \"x\", min = 1 } }",
     "3:47: two measurements of the step are called \"x\": d1 and d2"},
    {"a name another measurement is called by its key", "send",
     "expect = { d1 = { name = \"d2\", min = 1 }, d2 = 5 }",
     "3:48: two measurements of the step are called \"d2\": d1 and d2"},
    {"a call time named as a cell is", "send",
     "expect = { d1 = { name = \"reply time\", min = 1 }, "
     "max_ms = { max = 50, name = \"reply time\" } }",
     "3:60: two measurements of the step are called \"reply time\": d1 and max_ms"},
    {"a signed max beyond the signed range", "send",
     "expect = { d2 = { signed = true, max = 2147483648 } }",
     "3:40: d2 max 2147483648 is out of range: a signed cell holds -2147483648 to 2147483647"},
    {"a signed min below the signed range", "send",
     "expect = { d2 = { signed = true, min = -2147483649 } }",
     "3:40: d2 min -2147483649 is out of range: a signed cell holds -2147483648 to 2147483647"},
    {"a signed limit as a text beyond the signed range", "send",
     "expect = { d2 = { signed = true, min = \"0x80000000\" } }",
     "3:40: d2 min \"0x80000000\" is out of range: a signed cell holds -2147483648 to "
     "2147483647"},
    // An unsigned cell reads -5 as its 32-bit pattern, 4294967291.
    {"negative limits of an unsigned cell", "send", "expect = { d2 = { min = -5, max = 5 } }",
     "3:17: d2 has its min above its max"},
    {"a fraction as a limit of an unscaled cell", "send", "expect = { d1 = { min = 1.5 } }",
     "3:25: d1 min must be an integer or a number text, not a float"},
    {"a bare fraction as a cell", "send", "expect = { d1 = 1.5 }",
     "3:17: d1 must be an integer or a number text, not a float"},
};

// One mistake is one problem: nothing read after it follows from it.
TEST(MeasurementReading, RefusesEachMistakeAsTheFilesOneProblemAtItsPlace)
{
    for (const RefusedCase &c : RefusedCases) {
        SCOPED_TRACE(c.what);
        const ReadSequence read = readSequence(stepExpecting(c.call, c.expect), "s.toml");
        EXPECT_FALSE(read.sequence.has_value());
        EXPECT_EQ(read.problems, std::vector<std::string>{std::string("s.toml:") + c.problem});
    }
}

struct AcceptedCase
{
    const char *what;
    const char *call;
    const char *expect;
    const char *key;
    Limit limit;
    Measurement measurement;
};

const AcceptedCase AcceptedCases[] = {
    {"every field of a cell's table", "send",
     "expect = { d1 = { name = \"supply voltage\", unit = \"V\", scale = 0.001, offset = 0.5, "
     "decimals = 2, signed = true, min = 11.5, max = 12.5 } }",
     "d1", Limit{{}, 11.5, 12.5}, Measurement{"supply voltage", "V", true, 0.001, 0.5, 2}},
    {"a bare value, called by its key", "send", "expect = { d1 = 57 }", "d1",
     Limit{57, {}, {}}, Measurement{}},
    {"a range without a name", "send", "expect = { d4 = { min = 0, max = 3 } }", "d4",
     Limit{{}, 0, 3}, Measurement{}},
    {"float limits of a scaled cell", "send",
     "expect = { d1 = { scale = 0.001, min = 11.5, max = 12.25 } }", "d1",
     Limit{{}, 11.5, 12.25}, Measurement{"", "", false, 0.001, {}, {}}},
    {"float limits of a cell with an offset alone", "send",
     "expect = { d3 = { offset = -273.15, min = 0.5 } }", "d3", Limit{{}, 0.5, {}},
     Measurement{"", "", false, {}, -273.15, {}}},
    {"negative limits of a signed cell", "send",
     "expect = { d2 = { signed = true, min = -40, max = -10 } }", "d2", Limit{{}, -40, -10},
     Measurement{"", "", true, {}, {}, {}}},
    {"signed limits as number texts", "send",
     "expect = { d2 = { signed = true, min = \"-40\", max = \"$7FFFFFFF\" } }", "d2",
     Limit{{}, -40, 2147483647}, Measurement{"", "", true, {}, {}, {}}},
    {"the signed range's ends", "send",
     "expect = { d2 = { signed = true, min = -2147483648, max = 2147483647 } }", "d2",
     Limit{{}, -2147483648.0, 2147483647}, Measurement{"", "", true, {}, {}, {}}},
    {"a scaled signed cell", "send",
     "expect = { d2 = { name = \"temperature\", unit = \"°C\", signed = true, scale = 0.1, "
     "min = -40.5, max = 85 } }",
     "d2", Limit{{}, -40.5, 85}, Measurement{"temperature", "°C", true, 0.1, {}, {}}},
    {"a scaled real", "send",
     "expect = { real = { name = \"level\", unit = \"%\", scale = 0.5, offset = -1, min = 10 } }",
     "real", Limit{{}, 10, {}}, Measurement{"level", "%", false, 0.5, -1, {}}},
    {"a named version", "version",
     "expect = { version = { min = 1.5, name = \"library version\", decimals = 1 } }",
     "version", Limit{{}, 1.5, {}}, Measurement{"library version", "", false, {}, {}, 1}},
    {"a line parameter with a unit", "getconfig",
     "expect = { baud = { min = 9600, name = \"line speed\", unit = \"Bd\" } }", "baud",
     Limit{{}, 9600, {}}, Measurement{"line speed", "Bd", false, {}, {}, {}}},
    {"decimals of an unscaled cell", "send", "expect = { d3 = { max = 9, decimals = 9 } }",
     "d3", Limit{{}, {}, 9}, Measurement{"", "", false, {}, {}, 9}},
};

TEST(MeasurementReading, ReadsEachFormIntoItsLimitsAndItsMeasurement)
{
    for (const AcceptedCase &c : AcceptedCases) {
        SCOPED_TRACE(c.what);
        const ReadSequence read = readSequence(stepExpecting(c.call, c.expect), "s.toml");
        ASSERT_TRUE(read.sequence) << read.problems.front();
        const Expectations &expect = read.sequence->steps.at(0).expect;
        const std::size_t key = *expectationKeyNamed(c.key);
        ASSERT_TRUE(expect[key]);
        EXPECT_EQ(std::get<Limit>(*expect[key]), c.limit);
        ASSERT_NE(expect.measurement(key), nullptr);
        EXPECT_EQ(*expect.measurement(key), c.measurement);
    }
}

// max_ms holds a time, not a Limit: a table gives it its name beside it.
TEST(MeasurementReading, ReadsANamedCallTime)
{
    const ReadSequence read = readSequence(
        stepExpecting("init", "expect = { max_ms = { max = 50, name = \"reply time\" } }"),
        "s.toml");
    ASSERT_TRUE(read.sequence) << read.problems.front();
    const Expectations &expect = read.sequence->steps.at(0).expect;
    EXPECT_EQ(expect.maxMs(), 50.0);
    const Measurement *measurement = expect.measurement(expectationKey("max_ms"));
    ASSERT_NE(measurement, nullptr);
    EXPECT_EQ(*measurement, (Measurement{"reply time", "", false, {}, {}, {}}));
}

} // namespace
