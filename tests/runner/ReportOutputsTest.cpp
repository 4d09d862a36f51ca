// The runner's outputs as files: nothing left behind by a refused start,
// one report at most on standard output, every failed write told and
// ending in exit code 4, and every report naming its run.

#include "HostName.h"
#include "OutputFiles.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using ReportOutputs = RunnerFixture;

using ScriptedLibrary::Entry;
using json = nlohmann::json;

TEST_F(ReportOutputs, DifferentFilesInOneFolderAreNotOneFile)
{
    EXPECT_EQ(run(TwoSteps, {"--jsonl", path("run.jsonl"), "--junit", path("run.xml"), "--record",
                             path("run.csv")}),
              EveryStepPassed)
        << errorOutput;
}

// A refused start leaves no file it made, and a file that was there keeps
// its bytes: the outputs opened before the one refused are given up.
TEST_F(ReportOutputs, RefusedStartLeavesNothingItMadeAndEmptiesNothing)
{
    std::ofstream(path("old.jsonl"), std::ios::binary) << "old\n";
    const std::string missing = path("missing/out");
    const std::vector<std::vector<std::string>> refused = {
        {"--jsonl", path("new.jsonl"), "--junit", missing},
        {"--jsonl", path("old.jsonl"), "--junit", missing},
        {"--jsonl", path("new.jsonl"), "--junit", path("new.xml"), "--record", missing},
        {"--junit", path("new.xml"), "--record", path("new.csv"), "--jsonl", missing},
    };
    for (const auto &options : refused) {
        EXPECT_EQ(run(TwoSteps, options), UsageError) << options.back();
        EXPECT_TRUE(ScriptedLibrary::calls().empty());
        EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"old.jsonl", "sequence.toml"}))
            << options.back();
        EXPECT_EQ(read("old.jsonl"), "old\n");
    }
}

// The JUnit report is written beside its file and renamed over it: while
// the run goes on, a reader finds the last complete report.
TEST_F(ReportOutputs, JunitReportReplacesTheOldOneOnlyWhenWhole)
{
    std::ofstream(path("run.xml"), std::ios::binary) << "old report\n";
    std::string duringTheRun;
    ScriptedLibrary::script().duringSend = [&] { duringTheRun = read("run.xml"); };
    ASSERT_EQ(run(TwoSteps, {"--junit", path("run.xml")}), EveryStepPassed) << errorOutput;
    EXPECT_EQ(duringTheRun, "old report\n");
    EXPECT_NE(read("run.xml").find("<testsuite name=\"two\" tests=\"2\" failures=\"0\""),
              std::string::npos)
        << read("run.xml");
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"run.xml", "sequence.toml"}));
}

// JSON Lines on a file that was there is emptied once the run starts.
TEST_F(ReportOutputs, JsonLinesStartsItsFileAfresh)
{
    std::ofstream(path("run.jsonl"), std::ios::binary) << "{\"old\":1}\n";
    ASSERT_EQ(run(TwoSteps, {"--jsonl", path("run.jsonl")}), EveryStepPassed) << errorOutput;
    const std::vector<json> lines = jsonLines("run.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().at("type"), "run");
    EXPECT_EQ(lines.back().at("type"), "summary");
}

// The exit code decides how the text is used: for UsageError it is sought anywhere in the error
// output, otherwise standard output must begin with it.
struct StandardOutputCase
{
    std::vector<std::string> options;
    int exitCode;
    const char *onStandardOutput;   // how standard output starts; what the error says
};

// "-" is standard output for one report, which then has it to itself.
TEST_F(ReportOutputs, StandardOutputTakesOneReportAndTheTerminalMovesAside)
{
    const StandardOutputCase cases[] = {
        {{"--jsonl", "-"}, EveryStepPassed, "{\"type\":\"run\""},
        {{"--junit", "-"}, EveryStepPassed, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"},
        {{"--jsonl", "-", "--junit", "-"}, UsageError, "cannot both go to standard output"},
        {{"--record", "-"}, UsageError, "--record cannot go to standard output"},
    };
    for (const StandardOutputCase &c : cases) {
        resetLibrary();
        EXPECT_EQ(run(TwoSteps, c.options), c.exitCode) << c.options.back() << errorOutput;
        if (c.exitCode == UsageError) {
            EXPECT_TRUE(ScriptedLibrary::calls().empty());
            EXPECT_EQ(terminal, "");
            EXPECT_NE(errorOutput.find(c.onStandardOutput), std::string::npos) << errorOutput;
            continue;
        }
        EXPECT_EQ(terminal.rfind(c.onStandardOutput, 0), 0u) << terminal;
        EXPECT_EQ(terminal.find("steps passed"), std::string::npos) << terminal;
        EXPECT_NE(errorOutput.find("PASS: 2 of 2 steps passed"), std::string::npos)
            << errorOutput;
    }
    EXPECT_FALSE(std::filesystem::exists("-")) << "no file named \"-\"";
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"sequence.toml"});
}

// A stream that takes nothing, as standard output on a full disk.
class RefusingBuffer : public std::streambuf
{
protected:
    // The buffer has no put area, so every character written arrives here, and the end-of-file
    // result makes the stream set its bad state. Flushing alone would still succeed, since sync()
    // is not overridden.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST_F(ReportOutputs, ReportOnAStandardOutputThatFailsIsIncomplete)
{
    for (const char *option : {"--jsonl", "--junit"}) {
        resetLibrary();
        std::ofstream(path("sequence.toml"), std::ios::binary) << TwoSteps;
        RefusingBuffer refusing;
        std::ostream out(&refusing);
        std::ostringstream errors;
        EXPECT_EQ(runRunner({"morv2744-run", option, "-", path("sequence.toml")},
                            {out, errors, false}, libraryLoader()),
                  AReportIsIncomplete)
            << option;
        EXPECT_EQ(occurrences(errors.str(), "report on standard output failed"), 1u)
            << errors.str();
        EXPECT_EQ(ScriptedLibrary::entries().back(), Entry::Done) << "the session is closed";
    }
}

#ifndef _WIN32
// A file the system will not write to is never a silent success.
TEST_F(ReportOutputs, ReportOnAFileThatTakesNoWritesIsNeverASuccess)
{
    const int code = run(TwoSteps, {"--jsonl", "/proc/version"});
    EXPECT_TRUE(code == UsageError || code == AReportIsIncomplete) << code;
    EXPECT_NE(errorOutput.find("\"/proc/version\""), std::string::npos) << errorOutput;
}
#endif

// Every report says which run it is: the unit, who ran it where, and the
// sequence's file and SHA-256, so that a line can file it by unit. Texts
// typed on the command line come through whatever they hold.
TEST_F(ReportOutputs, EveryReportNamesTheUnitTheOperatorAndTheStation)
{
    const std::string unit = "SN-0042 \"č\"";
    const std::string person = "Jana <Nováková> & co";
    const std::string station = "line\t3";
    ASSERT_EQ(run(TwoSteps, {"--unit", unit, "--operator", person, "--station", station, "--jsonl",
                             path("run.jsonl"), "--junit", path("run.xml")}),
              EveryStepPassed)
        << errorOutput;
    EXPECT_EQ(terminal.substr(0, terminal.find('\n')),
              "two: 2 steps; unit \"SN-0042 \"č\"\", operator \"Jana <Nováková> & co\", "
              "station \"line\\x093\"")
        << "a control character is shown as its escape on the terminal";

    const json start = jsonLines("run.jsonl").front();
    EXPECT_EQ(start.at("type"), "run");
    EXPECT_EQ(start.at("unit"), unit);
    EXPECT_EQ(start.at("operator"), person);
    EXPECT_EQ(start.at("station"), station);
    EXPECT_EQ(start.at("name"), "two");
    EXPECT_EQ(start.at("sequence_file"), path("sequence.toml"));
    EXPECT_EQ(start.at("sequence_sha256"),
              "598748cd4f73e645fc34db46b31c1ae006913b4d23d48954b4646c28131a761b")
        << "sha256sum of the file";
    EXPECT_EQ(start.at("parameters"), json::object());
    EXPECT_EQ(start.at("command_line").size(), 12u);
    EXPECT_EQ(start.at("library"), FakePath);
    EXPECT_FALSE(start.at("runner_version").get<std::string>().empty());

    const std::string junit = read("run.xml");
    EXPECT_NE(junit.find("<property name=\"unit\" value=\"SN-0042 &quot;č&quot;\"/>\n"
                         "      <property name=\"operator\" "
                         "value=\"Jana &lt;Nováková&gt; &amp; co\"/>\n"
                         "      <property name=\"station\" value=\"line&#9;3\"/>\n"),
              std::string::npos)
        << junit;
    EXPECT_NE(junit.find(std::string("<property name=\"library\" value=\"") + FakePath + "\"/>"),
              std::string::npos)
        << junit;
    EXPECT_NE(junit.find("<property name=\"sequence sha256\" "
                         "value=\"598748cd4f73e645fc34db46b31c1ae006913b4d23d48954b4646c28131a761b\"/>"),
              std::string::npos)
        << junit;
}

// Without the options the unit and the operator are not stated, and the
// station is this computer.
TEST_F(ReportOutputs, StationIsThisComputerUnlessNamed)
{
    ASSERT_EQ(run(TwoSteps, {"--jsonl", path("run.jsonl"), "--junit", path("run.xml")}),
              EveryStepPassed)
        << errorOutput;
    EXPECT_EQ(terminal.substr(0, terminal.find('\n')),
              "two: 2 steps; station \"" + hostName() + "\"");
    ASSERT_FALSE(hostName().empty());
    const json start = jsonLines("run.jsonl").front();
    EXPECT_EQ(start.at("unit"), nullptr);
    EXPECT_EQ(start.at("operator"), nullptr);
    EXPECT_EQ(start.at("station"), hostName());
    const std::string junit = read("run.xml");
    EXPECT_EQ(junit.find("name=\"unit\""), std::string::npos) << junit;
    EXPECT_NE(junit.find("<property name=\"station\" value=\"" + hostName() + "\"/>"),
              std::string::npos)
        << junit;
}

} // namespace
