// Reading a sequence file: every invalid one refused with the place and the
// reason, valid ones read with the window's number-field rule and the
// defaults.

#include "CallKinds.h"
#include "SequenceReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Feeds TOML texts to readSequence and checks what comes back: a sequence, or a list of problems
// that start with a place in the file or with a --set option. Two tables drive parameterised
// tests, one of texts with the first problem each must give, one of values written both as an
// integer and as a number text. The tests after them cover the keys listed for each call, the
// order of problems, parameters set from outside and defaults. Places are compared as exact lines
// and columns, so a change to a text's layout means changing its expected place too.
struct InvalidCase
{
    const char *what;
    const char *text;
    const char *problem;   // the whole first problem after the file's name
};

// Names the row in GoogleTest's messages, which would otherwise show the struct's bytes.
void PrintTo(const InvalidCase &c, std::ostream *out)
{
    *out << c.what;
}

class InvalidSequence : public ::testing::TestWithParam<InvalidCase>
{
};

// Compares the first problem and leaves any later ones open, since one mistake in a text may lead
// to more than one problem.
TEST_P(InvalidSequence, IsRefusedWithItsLineColumnAndReason)
{
    // The text is handed over directly; "s.toml" is the name that the problems carry in front of
    // their place.
    const ReadSequence read = readSequence(GetParam().text, "s.toml");
    EXPECT_FALSE(read.sequence.has_value());
    // Stops the test here when the list is empty, because front() on an empty vector is undefined.
    ASSERT_FALSE(read.problems.empty());
    EXPECT_EQ(read.problems.front(), std::string("s.toml:") + GetParam().problem);
}

const InvalidCase InvalidCases[] = {
    {"a TOML syntax error", "[[step]]\ncall = \"init\n",
     "2:13: Error while parsing string: unescaped control characters other than TAB (U+0009) "
     "are explicitly prohibited"},
    {"an unknown key at the top", "nmae = \"x\"\n[[step]]\ncall = \"init\"\n",
     "1:1: unknown key \"nmae\" in the sequence; it takes name, parameters, messages, setup, step, cleanup"},
    {"no step", "name = \"x\"\n", "1:1: the sequence has no [[step]]"},
    {"step not an array of tables", "step = 5\n",
     "1:8: step must be an array of tables, written [[step]]"},
    {"a step without a call", "[[step]]\nname = \"x\"\n",
     "1:1: a step needs a call: one of version, init, setconfig, getconfig, send, wait, done"},
    {"an unknown call", "[[step]]\ncall = \"sned\"\n",
     "2:8: unknown call \"sned\"; calls are version, init, setconfig, getconfig, send, wait, done"},
    {"an unknown call over two lines", "[[step]]\ncall = \"in\\nit\"\n",
     "2:8: unknown call \"in\\nit\"; calls are version, init, setconfig, getconfig, send, "
     "wait, done"},
    {"a call that is not a string", "[[step]]\ncall = 3\n",
     "2:8: call must be a string, not an integer"},
    {"a key another call takes", "[[step]]\ncall = \"init\"\ncount = 3\n",
     "3:1: unknown key \"count\" in an init step; it takes name, call, expect, stop_on_failure, "
     "retry"},
    {"an expectation another call has", "[[step]]\ncall = \"getconfig\"\nexpect = { d1 = 5 }\n",
     "3:12: unknown key \"d1\" in the expect of a getconfig step; it takes code, max_ms, baud, "
     "timeout, repetitions"},
    {"an expectation on a wait", "[[step]]\ncall = \"wait\"\nms = 5\nexpect = { code = 0 }\n",
     "4:1: unknown key \"expect\" in a wait step; it takes name, call, ms"},
    {"a cell beyond 32 bits",
     "[[step]]\ncall = \"setconfig\"\nbaud = 4294967296\ntimeout = 1\nrepetitions = 1\n",
     "3:8: baud 4294967296 is out of range: a cell holds -2147483648 to 4294967295"},
    {"a cell below the signed range",
     "[[step]]\ncall = \"setconfig\"\nbaud = -2147483649\ntimeout = 1\nrepetitions = 1\n",
     "3:8: baud -2147483649 is out of range: a cell holds -2147483648 to 4294967295"},
    {"a missing line parameter", "[[step]]\ncall = \"setconfig\"\nbaud = 1\ntimeout = 1\n",
     "1:1: a setconfig step needs repetitions"},
    {"a number text the window refuses",
     "[[step]]\ncall = \"send\"\nmessage = [1, 2, 3, 4, 5, 6, 7, \"$G\"]\n",
     "3:33: message cell 8 \"$G\" is not a number: decimal, or hexadecimal after $, x or 0x"},
    {"a message of three cells", "[[step]]\ncall = \"send\"\nmessage = [1, 2, 3]\n",
     "3:11: message must be an array of 8 numbers (Adresa, Funkce, Perif., Příkaz, D1 to D4), "
     "not 3 numbers"},
    {"a message that is not an array", "[[step]]\ncall = \"send\"\nmessage = 12\n",
     "3:11: message must be an array of 8 numbers (Adresa, Funkce, Perif., Příkaz, D1 to D4) "
     "or the name of one in [messages], not an integer"},
    {"a message name without [messages]", "[[step]]\ncall = \"send\"\nmessage = \"1 2\"\n",
     "3:11: unknown message \"1 2\"; the sequence names none in [messages]"},
    {"a message name not among [messages]",
     "[messages]\nread = [1, 2, 3, 4, 5, 6, 7, 8]\nwrite = [1, 2, 3, 4, 5, 6, 7, 8]\n"
     "[[step]]\ncall = \"send\"\nmessage = \"raed\"\n",
     "6:11: unknown message \"raed\"; the sequence names read, write"},
    {"a named message of three cells", "[messages]\nread = [1, 2, 3]\n[[step]]\ncall = \"init\"\n",
     "2:8: message \"read\" must be an array of 8 numbers (Adresa, Funkce, Perif., Příkaz, D1 "
     "to D4), not 3 numbers"},
    {"messages that are not a table", "messages = 1\n[[step]]\ncall = \"init\"\n",
     "1:12: messages must be a table, written [messages]"},
    {"parameters that are not a table", "parameters = [1]\n[[step]]\ncall = \"init\"\n",
     "1:14: parameters must be a table, written [parameters]"},
    {"a parameter that is an array", "[parameters]\naddress = [2]\n[[step]]\ncall = \"init\"\n",
     "2:11: parameter address must be an integer, a finite float or a string, not an array"},
    {"a parameter that takes another's value", "[parameters]\na = 1\nb = \"<a>\"\n[[step]]\ncall = \"init\"\n",
     "3:5: parameter b cannot take another's value"},
    {"a parameter name a use could not write", "[parameters]\n\"a b\" = 1\n[[step]]\ncall = \"init\"\n",
     "2:1: parameter name \"a b\" must be letters, digits, _ and -"},
    {"an unknown parameter in a named message",
     "[parameters]\naddress = 2\n[messages]\nread = [\"<adress>\", 2, 3, 4, 5, 6, 7, 8]\n[[step]]\ncall = \"init\"\n",
     "4:9: unknown parameter \"adress\"; the sequence declares address"},
    {"an unknown parameter in an expectation",
     "[[step]]\ncall = \"init\"\nexpect = { handle = { min = \"<low>\" } }\n",
     "3:29: unknown parameter \"low\"; the sequence declares none in [parameters]"},
    {"a parameter's value out of range where it is used",
     "[parameters]\nbaud = -1\n[[step]]\ncall = \"send\"\nmessage = [1, 2, 3, 4, 5, 6, 7, 8]\n"
     "count = \"<baud>\"\n",
     "6:9: count -1 is out of range: 1 to 4294967295"},
    {"a send without a message", "[[step]]\ncall = \"send\"\n", "1:1: a send step needs message"},
    {"a count of none",
     "[[step]]\ncall = \"send\"\nmessage = [1, 2, 3, 4, 5, 6, 7, 8]\ncount = 0\n",
     "4:9: count 0 is out of range: 1 to 4294967295"},
    {"a count that is true",
     "[[step]]\ncall = \"send\"\nmessage = [1, 2, 3, 4, 5, 6, 7, 8]\ncount = true\n",
     "4:9: count must be an integer, not a boolean"},
    {"a negative interval",
     "[[step]]\ncall = \"send\"\nmessage = [1, 2, 3, 4, 5, 6, 7, 8]\ninterval = -1\n",
     "4:12: interval -1 is out of range: 0 to 86400000"},
    {"a wait without ms", "[[step]]\ncall = \"wait\"\n", "1:1: a wait step needs ms"},
    {"a limit with min above max",
     "[[step]]\ncall = \"version\"\nexpect = { version = { min = 2, max = 1 } }\n",
     "3:22: version has its min above its max"},
    {"a limit with neither end", "[[step]]\ncall = \"version\"\nexpect = { version = { } }\n",
     "3:22: version needs a min, a max or both"},
    {"a limit with an unknown end",
     "[[step]]\ncall = \"version\"\nexpect = { version = { min = 1, least = 1 } }\n",
     "3:33: unknown key \"least\" in version; it takes min, max, name, unit, decimals"},
    {"a real that is not finite",
     "[[step]]\ncall = \"send\"\nmessage = [1, 2, 3, 4, 5, 6, 7, 8]\nexpect = { real = nan }\n",
     "4:19: real must be a finite number"},
    {"a status without equals",
     "[[step]]\ncall = \"send\"\nmessage = [1, 2, 3, 4, 5, 6, 7, 8]\n"
     "expect = { status = { mask = 3 } }\n",
     "4:21: status needs equals, and may have a mask"},
    {"a string expected as a number",
     "[[step]]\ncall = \"send\"\nmessage = [1, 2, 3, 4, 5, 6, 7, 8]\nexpect = { string = 90 }\n",
     "4:21: string must be a string, not an integer"},
    {"a time limit in words", "[[step]]\ncall = \"init\"\nexpect = { max_ms = \"fast\" }\n",
     "3:21: max_ms must be a number, not a string"},
    {"stop_on_failure in words", "[[step]]\ncall = \"init\"\nstop_on_failure = \"yes\"\n",
     "3:19: stop_on_failure must be true or false, not a string"},
    {"an expect that is not a table", "[[step]]\ncall = \"init\"\nexpect = 0\n",
     "3:10: expect must be a table, not an integer"},
    {"a letter right after a value", "[[step]]\ncall = \"init\"č\n",
     "2:14: Error while parsing key-value pair: expected a comment or whitespace, saw 'č'"},
    {"a letter in place of the equals sign", "[[step]]\ncall Ļ \"init\"\n",
     "2:6: Error while parsing key-value pair: expected '=', saw 'Ļ'"},
    {"a line break where a value goes on", "x = 1.5e\n",
     "1:9: Error while parsing floating-point: expected decimal digit, saw '\\n'"},
    {"bytes that are not UTF-8", "name = \"\xFF\"\n[[step]]\ncall = \"init\"\n",
     "1:8: Encountered invalid utf-8 sequence"},
};

INSTANTIATE_TEST_SUITE_P(Table, InvalidSequence, ::testing::ValuesIn(InvalidCases));

// One value written as a TOML integer and as a number text reads the same,
// or both are refused with the same problem; only the value as the file
// writes it differs in the message.
struct WrittenValueCase
{
    const char *key;        // "baud" of a setconfig, or "count" of a send
    const char *integer;    // the value as a TOML integer; null where TOML has none
    const char *text;       // the value as a number text
    // Empty where both writings must be refused, and then problem holds the reason; where it is
    // filled, problem is null and must not be read.
    std::optional<uint64_t> value;
    const char *problem;    // what follows the value in the problem of both
};

// Replaces a missing integer with words, since streaming a null character pointer is undefined.
void PrintTo(const WrittenValueCase &c, std::ostream *out)
{
    *out << c.key << " " << (c.integer ? c.integer : "(no integer)") << " and \"" << c.text
         << "\"";
}

class WrittenValue : public ::testing::TestWithParam<WrittenValueCase>
{
protected:
    // GetParam is static in GoogleTest, so these helpers can be static too, but it gives a row
    // only while a parameterised test is running.
    static ReadSequence readWith(const std::string &written)
    {
        const std::string key = GetParam().key;
        const std::string step = key == "count"
                                     ? "call = \"send\"\nmessage = [1, 2, 3, 4, 5, 6, 7, 8]\n"
                                     : "call = \"setconfig\"\ntimeout = 1\nrepetitions = 1\n";
        return readSequence("[[step]]\n" + step + key + " = " + written + "\n", "s.toml");
    }

    // Takes the field that matches the key readWith wrote; a key other than "count" is taken as
    // baud, so a new key in the table needs a branch in both helpers.
    static uint64_t valueOf(const Step &step)
    {
        return std::string(GetParam().key) == "count" ? step.count : step.parameters.baud;
    }
};

TEST_P(WrittenValue, ReadsAsIntegerAndAsTextAlike)
{
    const WrittenValueCase &c = GetParam();
    // The value starts after the key, a space, the equals sign and a space, which makes its column
    // the key's length plus 4: 8 for baud and 9 for count.
    const std::string at = std::string("s.toml:") + (std::string(c.key) == "count" ? "4" : "5")
                           + ":" + std::to_string(std::string(c.key).size() + 4) + ": " + c.key
                           + " ";
    // Each pair holds what is written in the file and how a problem shows it. A number text is
    // shown just as written, with its quotes.
    std::vector<std::pair<std::string, std::string>> writings{
        {std::string("\"") + c.text + "\"", std::string("\"") + c.text + "\""}};
    // A TOML integer is shown in decimal however it was written, so 0x1FFFFFFFF must appear as
    // 8589934591. Base 0 lets stoll take the 0x prefix, and long long has room for the rows beyond
    // 32 bits.
    if (c.integer)
        writings.push_back({c.integer, std::to_string(std::stoll(c.integer, nullptr, 0))});
    for (const auto &[written, shown] : writings) {
        const ReadSequence read = readWith(written);
        if (c.value) {
            // The message after << is evaluated only when the assertion fails, so front() is not
            // called on the empty list of a good reading.
            ASSERT_TRUE(read.sequence) << written << ": " << read.problems.front();
            EXPECT_EQ(valueOf(read.sequence->steps.at(0)), *c.value) << written;
        } else {
            // Exactly one problem, so a refused value may not also be reported as, say, a missing
            // key.
            ASSERT_EQ(read.problems.size(), 1u) << written;
            EXPECT_EQ(read.problems.front(), at + shown + " " + c.problem) << written;
        }
    }
}

// The range runs from the lowest signed 32-bit number to the highest unsigned one, as a cell
// accepts either reading of its 32 bits.
constexpr const char *CellRange = "is out of range: a cell holds -2147483648 to 4294967295";
constexpr const char *NoNumber = "is not a number: decimal, or hexadecimal after $, x or 0x";

// A negative cell is kept as its 32-bit pattern: -1 reads as 4294967295 and -2147483648 as
// 0x80000000. A count has no such reading, so there -1 is out of range, and so is 0. Number texts
// may have leading spaces and zeros, as "  x0000000007B" gives 123, but no sign before a
// hexadecimal prefix, so "-$1" is not a number. Twenty nines are more than a TOML integer holds,
// hence no integer writing, yet the text is still refused as out of range and not as malformed.
const WrittenValueCase WrittenValueCases[] = {
    {"baud", "-2147483648", "-2147483648", 0x80000000u, nullptr},
    {"baud", "-2147483649", "-2147483649", {}, CellRange},
    {"baud", "2147483648", "2147483648", 2147483648u, nullptr},
    {"baud", "4294967295", "4294967295", 4294967295u, nullptr},
    {"baud", "4294967296", "4294967296", {}, CellRange},
    {"baud", "-1", "-1", 4294967295u, nullptr},
    {"baud", "0x1FFFFFFFF", "0x1FFFFFFFF", {}, CellRange},
    {"baud", "0xFFFFFFFF", "$FFFFFFFF", 4294967295u, nullptr},
    {"baud", "0x7B", "  x0000000007B", 123u, nullptr},
    {"baud", nullptr, "99999999999999999999", {}, CellRange},
    {"baud", nullptr, "abc", {}, NoNumber},
    {"baud", nullptr, "", {}, NoNumber},
    {"baud", nullptr, "-$1", {}, NoNumber},
    {"count", "-1", "-1", {}, "is out of range: 1 to 4294967295"},
    {"count", "0", "$0", {}, "is out of range: 1 to 4294967295"},
    {"count", "4294967295", "4294967295", 4294967295u, nullptr},
    {"count", "4294967296", "4294967296", {}, "is out of range: 1 to 4294967295"},
};

INSTANTIATE_TEST_SUITE_P(Table, WrittenValue, ::testing::ValuesIn(WrittenValueCases));

// Each key the call kinds' table lists is read by the reader: given a value
// no key takes (a date), it is refused as that value, never as an unknown
// key nor let through unread.
TEST(SequenceReader, ReadsEveryKeyItsCallKindLists)
{
    // Goes through the table itself, so a key added there is tested here without a change to this
    // test.
    for (const CallKind &kind : callKinds()) {
        const std::string step = std::string("[[step]]\ncall = \"") + kind.name + "\"\n";
        std::vector<std::string> written;
        for (std::string_view key : kind.stepKeys)
            if (key != "call")
                written.push_back(std::string(key) + " = 1979-05-27");
        for (std::string_view key : expectKeysOf(kind.call))
            written.push_back("expect = { " + std::string(key) + " = 1979-05-27 }");
        for (const std::string &line : written) {
            const ReadSequence read = readSequence(step + line + "\n", "s.toml");
            const auto onTheLine = std::find_if(
                read.problems.begin(), read.problems.end(),
                [](const std::string &problem) { return problem.starts_with("s.toml:3:"); });
            // Must stop the test on failure, as the next check dereferences the iterator.
            ASSERT_NE(onTheLine, read.problems.end()) << kind.name << ": " << line;
            EXPECT_EQ(onTheLine->find("unknown key"), std::string::npos)
                << kind.name << ": " << line << ": " << *onTheLine;
        }
    }
}

// Three steps with one mistake each: an unknown call, an unknown key and a value out of range. The
// first must not end the reading, or the later two would go unreported.
TEST(SequenceReader, ReportsEveryProblemInTheFilesOrder)
{
    const ReadSequence read = readSequence("[[step]]\ncall = \"sned\"\n[[step]]\ncall = \"init\"\n"
                                           "colour = 1\n[[step]]\ncall = \"wait\"\nms = -5\n",
                                           "s.toml");
    ASSERT_EQ(read.problems.size(), 3u);
    // Eleven characters are "s.toml:2:8:", the name and place without the reason, whose wording
    // the table of invalid texts checks.
    EXPECT_EQ(read.problems[0].substr(0, 11), "s.toml:2:8:");
    EXPECT_EQ(read.problems[1].substr(0, 11), "s.toml:5:1:");
    EXPECT_EQ(read.problems[2].substr(0, 11), "s.toml:8:6:");
}

TEST(SequenceReader, ReadsNumbersByTheWindowsNumberFieldRule)
{
    // Quoted and bare cells are mixed in one array on purpose; each is read by itself.
    const ReadSequence read = readSequence("[[step]]\ncall = \"send\"\nmessage = [\"$FF\", "
                                           "\"0x10\", \"-1\", 2, -1, \"  7\", 0, \"X1F\"]\n"
                                           "count = \"$A\"\n",
                                           "s.toml");
    ASSERT_TRUE(read.sequence) << read.problems.front();
    const Step &step = read.sequence->steps.at(0);
    // "$FF" gives 255, "0x10" gives 16 and "X1F" gives 31, so the prefix letter may be a capital.
    // The text "-1" and the integer -1 both become 4294967295.
    EXPECT_EQ(step.message,
              (std::array<uint32_t, 8>{255, 16, 4294967295u, 2, 4294967295u, 7, 0, 31}));
    EXPECT_EQ(step.count, 10u);
}

// A --set value is read as its default is written: a text parameter takes
// the text as it is, a number one a number where the value is one and
// otherwise a text that the number-field rule reads where it is used.
TEST(SequenceReader, SetsParametersOverTheirDefaultsAsTheDefaultsAreWritten)
{
    // One setting for each way a value can meet its default: a text over a text, a text that is no
    // plain number over an integer, an integer over a float and a float over an integer. The
    // parameter kept gets no setting and must stay 7.
    const std::vector<std::string> settings{"label=12", "address=$FF", "low=2", "high=2.5"};
    const ReadSequence read = readSequence(
        "[parameters]\naddress = 2\nlabel = \"x\"\nlow = 1.5\nhigh = 3\nkept = 7\n"
        "[[step]]\ncall = \"init\"\n",
        "s.toml", settings);
    ASSERT_TRUE(read.sequence) << read.problems.front();
    const std::vector<Parameter> &parameters = read.sequence->parameters;
    ASSERT_EQ(parameters.size(), 5u);
    std::vector<std::string> shown;
    // parameterText shows the kind as well as the value: a text has quotes and a float its
    // decimals, so "12" and 12, or 2.0 and 2, cannot pass for each other.
    for (const Parameter &parameter : parameters)
        shown.push_back(parameter.name + " = " + parameterText(parameter));
    // The order is that of the declarations, not of the settings, which name label first. Since
    // low has a float default, 2 becomes 2.0, while high turns from the integer 3 into 2.5.
    EXPECT_EQ(shown, (std::vector<std::string>{"address = \"$FF\"", "label = \"12\"", "low = 2.0",
                                               "high = 2.5", "kept = 7"}));
}

// The command line's problems come first, each naming its option, then the
// file's; an unknown parameter is one problem, not one more for its use.
TEST(SequenceReader, RefusesSettingsByTheirOptionAndUnknownParametersOnce)
{
    // The first setting is good and is there for the third to repeat; the others are an undeclared
    // name, an empty name and a text with no equals sign.
    const std::vector<std::string> settings{"address=3", "adress=4", "address=5", "=1", "x"};
    const ReadSequence read = readSequence(
        "[parameters]\naddress = 2\ncount = 1\n[[step]]\ncall = \"send\"\n"
        "message = [\"<adress>\", 2, 3, 4, 5, 6, 7, 8]\n",
        "s.toml", settings);
    EXPECT_FALSE(read.sequence);
    // Comparing the whole list checks the order and also that nothing else is reported, such as a
    // problem for the good first setting.
    EXPECT_EQ(read.problems,
              (std::vector<std::string>{
                  "--set adress=4: the sequence declares no parameter \"adress\"; it declares "
                  "address, count",
                  "--set address=5: parameter \"address\" is set twice, first by --set address=3",
                  "--set =1: write it NAME=VALUE", "--set x: write it NAME=VALUE",
                  "s.toml:6:12: unknown parameter \"adress\"; the sequence declares address, "
                  "count"}));
}

// A value from the command line that does not fit where the file uses it is
// refused at that place, naming the option that gave it; the file's own
// default, refused there, names none.
TEST(SequenceReader, NamesTheSettingWhoseValueIsRefusedWhereItIsUsed)
{
    const std::string file = "[parameters]\nreadings = 3\nlabel = \"x\"\n[[step]]\ncall = \"send\"\n"
                             "message = [1, 2, 3, 4, 5, 6, 7, 8]\ncount = \"<readings>\"\n"
                             "[[step]]\ncall = \"send\"\nmessage = [1, 2, 3, 4, 5, 6, 7, 8]\n"
                             "count = \"<label>\"\n";
    // The value abc is no number although the default is 3. It is kept as a text and refused only
    // when count uses it.
    const ReadSequence read = readSequence(file, "s.toml", std::vector<std::string>{"readings=abc"});
    EXPECT_FALSE(read.sequence);
    ASSERT_EQ(read.problems.size(), 2u);
    EXPECT_TRUE(read.problems[0].starts_with("s.toml:7:9: count \"abc\" is not a number"))
        << read.problems[0];
    // The option is added after the ordinary reason, so the start of the message is the same with
    // or without a setting.
    EXPECT_TRUE(read.problems[0].ends_with(" (the value of --set readings=abc)")) << read.problems[0];
    EXPECT_TRUE(read.problems[1].starts_with("s.toml:11:9: count \"x\" is not a number"))
        << read.problems[1];
    EXPECT_EQ(read.problems[1].find("--set"), std::string::npos) << read.problems[1];
}

// The library's whitespace table is looked up for the letter after a
// line-ending backslash; a Czech letter there is a letter.
TEST(SequenceReader, ReadsLettersAfterALineEndingBackslash)
{
    // In the TOML text the backslash ends its line, which drops the line break and the four spaces
    // after it. The space before the backslash stays and is the one left between the two words.
    const ReadSequence read = readSequence(
        "name = \"\"\"Měřidlo \\\n    číslo 2\"\"\"\n[[step]]\ncall = \"init\"\n", "s.toml");
    ASSERT_TRUE(read.sequence) << read.problems.front();
    EXPECT_EQ(read.sequence->name, "Měřidlo číslo 2");
}

// The first step leaves out what it can and shows the defaults; the second gives the same kinds of
// settings explicitly, to show that they replace those defaults.
TEST(SequenceReader, GivesTheDefaultsOfWhatIsLeftOut)
{
    const ReadSequence read = readSequence(
        "name = \"Měřidlo\"\n[[step]]\ncall = \"send\"\nmessage = [2, 200, 0, 0, 0, 0, 0, 0]\n"
        "[[step]]\nname = \"close\"\ncall = \"done\"\nstop_on_failure = true\n"
        "expect = { code = { min = 0, max = 3 }, max_ms = 2.5 }\n",
        "s.toml");
    ASSERT_TRUE(read.sequence) << read.problems.front();
    EXPECT_EQ(read.sequence->name, "Měřidlo");
    const Step &send = read.sequence->steps.at(0);
    EXPECT_EQ(send.call, Call::Send);
    EXPECT_EQ(send.count, 1u);
    EXPECT_EQ(send.interval, std::chrono::milliseconds(100));
    EXPECT_EQ(send.expect.code().equals, 0.0) << "code 0 unless expect.code says otherwise";
    EXPECT_EQ(send.expect.maxFailed(), 0u);
    EXPECT_FALSE(send.stopOnFailure);
    const Step &done = read.sequence->steps.at(1);
    EXPECT_EQ(done.name, "close");
    EXPECT_TRUE(done.stopOnFailure);
    // A range given for the code takes the place of the default 0. If equals kept its 0 beside it,
    // the step would hold two rules for one code that disagree on 1 to 3.
    EXPECT_FALSE(done.expect.code().equals);
    EXPECT_EQ(done.expect.code().max, 3.0);
    // The limit may have a fraction, so it must not be read as an integer, which would make 2.5
    // into 2.
    EXPECT_EQ(done.expect.maxMs(), 2.5);
}

} // namespace
