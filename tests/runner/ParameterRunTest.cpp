// A sequence's parameters: used in its messages or refused before any call,
// and stated in every report.

#include "CsvReader.h"
#include "HostName.h"
#include "RecordRow.h"
#include "RunnerScripts.h"

namespace {

// Parameters and named messages: each case runs a sequence with its
// command line on the fake meter, and is either refused before any call
// with the place and the reason, or makes exactly its sends.
struct ParameterCase
{
    const char *what;
    const char *sequence;
    std::vector<std::string> settings;
    int exitCode;
    std::vector<TCellBuffer> sent;   // every send's cells, in order
    const char *said;                // on standard error; empty when nothing is
};

void PrintTo(const ParameterCase &c, std::ostream *out)
{
    *out << c.what;
}

class ParameterRun : public RunnerFixture, public ::testing::WithParamInterface<ParameterCase>
{
};

// The meter at the address parameter, read through a named message.
constexpr const char *NamedMeter = R"([parameters]
address = 2
function = "$C8"

[messages]
read_value = ["<address>", "<function>", 0, 0, 0, 0, 0, 0]

[[step]]
call = "init"

[[step]]
call = "send"
message = "read_value"
)";

TEST_P(ParameterRun, IsUsedOrRefusedBeforeAnyCall)
{
    const ParameterCase &c = GetParam();
    scriptTheMeter();
    EXPECT_EQ(run(c.sequence, [&] {
                  std::vector<std::string> options;
                  for (const std::string &setting : c.settings)
                      options.insert(options.end(), {"--set", setting});
                  return options;
              }()),
              c.exitCode)
        << errorOutput << terminal;
    std::vector<TCellBuffer> sent;
    for (const auto &call : ScriptedLibrary::calls())
        if (call.entry == Entry::Send)
            sent.push_back(call.tx);
    EXPECT_EQ(sent, c.sent);
    if (c.exitCode == UsageError) {
        EXPECT_TRUE(ScriptedLibrary::calls().empty()) << "refused before any call";
    }
    if (*c.said) {
        EXPECT_NE(errorOutput.find(c.said), std::string::npos) << errorOutput;
    } else {
        // Sequences of sends alone are warned of as outside a session; no
        // more is said of them.
        std::istringstream lines(errorOutput);
        for (std::string line; std::getline(lines, line);)
            EXPECT_NE(line.find(": warning: "), std::string::npos) << errorOutput;
    }
}

const TCellBuffer MeterAt2 = cells({2, 200});

const ParameterCase ParameterCases[] = {
    {"the defaults", NamedMeter, {}, EveryStepPassed, {MeterAt2}, ""},
    {"an override", NamedMeter, {"address=3"}, EveryStepPassed, {cells({3, 200})}, ""},
    {"an override as a number text", NamedMeter, {"address=$FF"}, EveryStepPassed,
     {cells({255, 200})}, ""},
    {"an override of a number text by a negative number", NamedMeter, {"function=-1"},
     EveryStepPassed, {cells({2, 4294967295u})}, ""},
    {"an override that is no number where it is used", NamedMeter, {"address=abc"}, UsageError,
     {}, "sequence.toml:6:15: message \"read_value\" cell 1 \"abc\" is not a number"},
    {"an unknown parameter",
     "[parameters]\naddress = 2\n[[step]]\ncall = \"send\"\n"
     "message = [\"<adress>\", 200, 0, 0, 0, 0, 0, 0]\n",
     {}, UsageError, {},
     "sequence.toml:5:12: unknown parameter \"adress\"; the sequence declares address\n"
     "morv2744-run: the sequence is not valid"},
    {"a --set the sequence does not declare", NamedMeter, {"adress=3"}, UsageError, {},
     "--set adress=3: the sequence declares no parameter \"adress\"; it declares address, "
     "function"},
    {"a parameter set twice", NamedMeter, {"address=3", "address=4"}, UsageError, {},
     "--set address=4: parameter \"address\" is set twice, first by --set address=3"},
    {"an unknown message",
     "[[step]]\ncall = \"send\"\nmessage = \"read_valeu\"\n", {}, UsageError, {},
     "sequence.toml:3:11: unknown message \"read_valeu\"; the sequence names none in "
     "[messages]"},
    {"a message used by two steps, parameters in a step's own message and count",
     "[parameters]\naddress = 2\nsends = 2\n[messages]\nread = [\"<address>\", 200, 0, 0, 0, 0, "
     "0, 0]\n[[step]]\ncall = \"send\"\nmessage = \"read\"\ninterval = 0\n[[step]]\n"
     "call = \"send\"\nmessage = [\"<address>\", 201, 0, 0, 0, 0, 0, 0]\ncount = \"<sends>\"\n"
     "interval = 0\n",
     {"address=7"}, EveryStepPassed, {cells({7, 200}), cells({7, 201}), cells({7, 201})}, ""},
    {"an expected value as its default",
     "[parameters]\nfirst = 57\nlow = 120.5\n[[step]]\ncall = \"send\"\n"
     "message = [2, 200, 0, 0, 0, 0, 0, 0]\nexpect = { d1 = \"<first>\", real = { min = \"<low>\" "
     "} }\n",
     {}, EveryStepPassed, {MeterAt2}, ""},
    {"an expected value overridden to fail",
     "[parameters]\nfirst = 57\n[[step]]\ncall = \"send\"\n"
     "message = [2, 200, 0, 0, 0, 0, 0, 0]\nexpect = { d1 = \"<first>\" }\n",
     {"first=0x3A"}, AStepFailed, {MeterAt2}, ""},
    {"an expected text",
     "[parameters]\ntext = \"90\"\n[[step]]\ncall = \"send\"\n"
     "message = [2, 200, 0, 0, 0, 0, 0, 0]\nexpect = { string = \"<text>\" }\n",
     {"text=91"}, AStepFailed, {MeterAt2}, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, ParameterRun, ::testing::ValuesIn(ParameterCases));

// Every report but the record states the values the run used; the record
// keeps the window's columns.
TEST_F(ParameterRun, ReportsStateTheParametersValues)
{
    scriptTheMeter();
    ASSERT_EQ(run(NamedMeter, {"--set", "address=3", "--jsonl", path("run.jsonl"), "--junit",
                               path("run.xml"), "--record", path("run.csv")}),
              EveryStepPassed)
        << errorOutput;
    EXPECT_EQ(terminal.substr(0, terminal.find('\n')),
              "sequence: 2 steps; station \"" + hostName() + "\"; address = 3, function = \"$C8\"");
    EXPECT_EQ(jsonLines("run.jsonl").back().at("parameters"),
              json({{"address", 3}, {"function", "$C8"}}));
    const std::string junit = read("run.xml");
    EXPECT_NE(junit.find("<property name=\"parameter address\" value=\"3\"/>\n"
                         "      <property name=\"parameter function\" value=\"$C8\"/>\n"
                         "    </properties>"),
              std::string::npos)
        << junit;
    const std::string record = read("run.csv");
    const auto rows = readCsv(std::string_view(record).substr(3));
    ASSERT_TRUE(rows) << record;
    ASSERT_EQ(rows->size(), 1u + 3u) << "a header and a row for each call";
    for (const auto &row : *rows)
        EXPECT_EQ(row.size(), ColumnCount);
}

} // namespace
