/*
 * Runs lists of arguments through the command line reader and compares the action, the text and
 * the record path it returns. Each row of the table is a test of its own, and no window is opened:
 * starting one is just an action in the result. Rows that are refused also fix the wording of the
 * message.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLineRequest::Action;

// The text needs to contain textHolds, while the record path must match in full. A row that gives
// no path expects the default.
struct CommandLineCase
{
    const char *name;
    QStringList arguments;
    Action action;
    const char *textHolds;
    const char *recordPath = "";
};

// Lets GoogleTest show a row by its name in messages.
void PrintTo(const CommandLineCase &example, std::ostream *stream)
{
    *stream << example.name;
}

class ReadCommandLine : public ::testing::TestWithParam<CommandLineCase>
{
};

TEST_P(ReadCommandLine, AnswersOrStartsTheWindow)
{
    const CommandLineCase &example = GetParam();
    const CommandLineRequest request = readCommandLine(example.arguments);
    EXPECT_EQ(request.action, example.action);
    // The expected texts are UTF-8 in the source, so they are converted as such before the
    // comparison; the rows with Czech letters depend on it.
    EXPECT_TRUE(request.text.contains(QString::fromUtf8(example.textHolds)))
        << request.text.toStdString();
    EXPECT_EQ(request.recordPath, QString::fromUtf8(example.recordPath));
}

// Comes first in each list, as the program's own name does in argv. The usage line and the hint
// after an unknown option repeat it with its full path.
const QString Program = QStringLiteral("/usr/bin/morv2744-test");

// An error wins over a valid option beside it: --version with --bogus is refused. Long and short
// forms count as the same option, so -v with --version is given twice, and so is --record in its
// two spellings. A word after a single dash is one name, so -vh is not -v and -h. Qt's own options
// pass with one dash or two, and the values they take, such as offscreen, must not be mistaken for
// unexpected arguments.
INSTANTIATE_TEST_SUITE_P(
    Options, ReadCommandLine,
    ::testing::Values(
        CommandLineCase{"NoArguments", {Program}, Action::StartWindow, ""},
        CommandLineCase{"Version", {Program, "--version"}, Action::Print, "morv2744-test 1.0\n"},
        CommandLineCase{"ShortVersion", {Program, "-v"}, Action::Print, "morv2744-test 1.0\n"},
        CommandLineCase{"Help", {Program, "--help"}, Action::Print, "--version"},
        CommandLineCase{"ShortHelp", {Program, "-h"}, Action::Print, "Usage:"},
        CommandLineCase{"QtsHelpAllIsNotOffered", {Program, "--help-all"}, Action::Refuse,
                        "Unknown option 'help-all'."},
        CommandLineCase{"UnknownOption", {Program, "--verbose"}, Action::Refuse,
                        "/usr/bin/morv2744-test: Unknown option 'verbose'.\n"
                        "Try '/usr/bin/morv2744-test --help' for more information.\n"},
        CommandLineCase{"UnknownShortOption", {Program, "-x"}, Action::Refuse,
                        "Unknown option 'x'."},
        CommandLineCase{"UnexpectedArgument", {Program, "COM1"}, Action::Refuse,
                        "unexpected argument 'COM1'"},
        CommandLineCase{"UnknownOptionBesideVersion", {Program, "--version", "--bogus"},
                        Action::Refuse, "Unknown option 'bogus'."},
        CommandLineCase{"Record", {Program, "--record", "zkouška 1.csv"}, Action::StartWindow, "",
                        "zkouška 1.csv"},
        CommandLineCase{"RecordWithEquals", {Program, "--record=/tmp/a,b.csv"},
                        Action::StartWindow, "", "/tmp/a,b.csv"},
        CommandLineCase{"RecordWithoutFile", {Program, "--record"}, Action::Refuse,
                        "Missing value after '--record'."},
        CommandLineCase{"RecordWithAnEmptyName", {Program, "--record="}, Action::Refuse,
                        "--record needs the name of a file"},
        CommandLineCase{"HelpNamesRecord", {Program, "--help"}, Action::Print, "--record <file>"},
        CommandLineCase{"NonAsciiArgument", {Program, "--měření"}, Action::Refuse,
                        "Unknown option 'měření'."},
        CommandLineCase{"RecordTwice", {Program, "--record", "a.csv", "--record=b.csv"},
                        Action::Refuse, "option '--record' given more than once"},
        CommandLineCase{"VersionTwice", {Program, "-v", "--version"}, Action::Refuse,
                        "option '--version' given more than once"},
        CommandLineCase{"QtsOptionsAreLeftToQt",
                        {Program, "-platform", "offscreen", "-style=Fusion", "--reverse",
                         "-qwindowtitle", "Zkouška", "--record", "z.csv"},
                        Action::StartWindow, "", "z.csv"},
        CommandLineCase{"QtsOptionWithoutItsValue", {Program, "-platform"}, Action::Refuse,
                        "Missing value after '-platform'."},
        CommandLineCase{"WordAfterASingleDashIsOneOption", {Program, "-vh"}, Action::Refuse,
                        "Unknown option 'vh'."},
        CommandLineCase{"HelpHidesQtsOptions", {Program, "--help"}, Action::Print,
                        "Usage: /usr/bin/morv2744-test [options]\n"}),
    [](const ::testing::TestParamInfo<CommandLineCase> &info) { return info.param.name; });

} // namespace
