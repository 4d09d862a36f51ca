#include "RunnerProgram.h"

#include "FileByName.h"
#include "JsonLinesReport.h"
#include "JunitReport.h"
#include "OutputFile.h"
#include "RecordReport.h"
#include "SequenceFile.h"
#include "SequenceReader.h"
#include "SequenceRun.h"
#include "StopRequest.h"
#include "TerminalReport.h"
#include "TrafficRecord.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>

namespace {

constexpr const char *ProgramName = "morv2744-run";

struct Options
{
    std::string sequence;
    std::string jsonl;
    std::string junit;
    std::string record;
    bool quiet = false;
};

// The options, or the exit code when there is nothing to run: 0 after
// --help or --version, a usage error otherwise.
std::optional<int> readOptions(const std::vector<std::string> &arguments, Options &options,
                               Console console)
{
    CLI::App app{"Runs a sequence of calls to the MORV2744 device library, checks what they "
                 "return against the sequence's limits and says PASS or FAIL.\n"
                 "Exit codes: 0 every step passed, 1 a step failed, 2 usage error or invalid "
                 "sequence, 3 interrupted.",
                 ProgramName};
    // The same options on every system: a file name starting with "/" is a
    // file name, also under Wine, never a Windows-style option.
    app.allow_windows_style_options(false);
    app.add_option("SEQUENCE", options.sequence, "the sequence file (TOML)")->required();
    app.add_option("--jsonl", options.jsonl,
                   "one JSON object per line for every exchange and step, and a summary; "
                   "\"-\" for standard output")
        ->option_text("FILE");
    app.add_option("--junit", options.junit, "a JUnit XML report, one test case per step")
        ->option_text("FILE");
    app.add_option("--record", options.record, "the window's CSV record of every call")
        ->option_text("FILE");
    app.add_flag("--quiet", options.quiet, "only failures and the summary on the terminal");
    app.set_version_flag("-v,--version", std::string(ProgramName) + " " MORV2744_VERSION);
    std::vector<const char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError &error) {
        const int code = app.exit(error, console.out, console.errors);
        return code == 0 ? EveryStepPassed : UsageError;
    }
    return std::nullopt;
}

struct Outputs
{
    std::unique_ptr<OutputFile> jsonl;
    std::unique_ptr<OutputFile> junit;
    std::unique_ptr<TrafficRecord> record;
    std::string failure;
};

Outputs openOutputs(const Options &options)
{
    Outputs outputs;
    for (auto [path, file] : {std::pair{&options.jsonl, &outputs.jsonl},
                              std::pair{&options.junit, &outputs.junit}}) {
        if (path->empty())
            continue;
        OutputFile::Opened opened = OutputFile::open(*path);
        if (!opened.file) {
            outputs.failure = opened.failure;
            return outputs;
        }
        *file = std::move(opened.file);
    }
    if (!options.record.empty()) {
        TrafficRecord::Opened opened = TrafficRecord::open(systemPath(options.record));
        outputs.failure = opened.failure;
        outputs.record = std::move(opened.record);
    }
    return outputs;
}

// The reports on the outputs that were asked for; a record's write that
// fails is reported on ERRORS.
std::vector<std::unique_ptr<RunReport>> fileReports(Outputs &outputs, const Sequence &sequence,
                                                    std::ostream &errors)
{
    std::vector<std::unique_ptr<RunReport>> reports;
    if (outputs.jsonl)
        reports.push_back(
            std::make_unique<JsonLinesReport>(std::move(outputs.jsonl), sequence.name));
    if (outputs.junit)
        reports.push_back(std::make_unique<JunitReport>(std::move(outputs.junit), sequence));
    if (outputs.record)
        reports.push_back(std::make_unique<RecordReport>(*outputs.record, errors));
    return reports;
}

} // namespace

int runRunner(const std::vector<std::string> &arguments, Console console)
{
    Options options;
    if (const auto exitCode = readOptions(arguments, options, console))
        return *exitCode;
    const std::string prefix = std::string(ProgramName) + ": ";
    const SequenceText text = readSequenceFile(options.sequence);
    if (!text.failure.empty()) {
        console.errors << prefix << text.failure << std::endl;
        return UsageError;
    }
    const ReadSequence read = readSequence(text.content, options.sequence);
    for (const std::string &problem : read.problems)
        console.errors << problem << '\n';
    if (!read.sequence) {
        console.errors << prefix << "the sequence is not valid; nothing was run" << std::endl;
        return UsageError;
    }
    Outputs outputs = openOutputs(options);
    if (!outputs.failure.empty()) {
        console.errors << prefix << outputs.failure << std::endl;
        return UsageError;
    }
    StopRequest::install();

    // With the JSON Lines on standard output, the person's lines go to
    // standard error, so that the JSON stays readable by a program.
    const bool jsonOnStandardOutput = outputs.jsonl && outputs.jsonl->isStandardOutput();
    TerminalReport terminal(jsonOnStandardOutput ? console.errors : console.out,
                            {console.interactive && !jsonOnStandardOutput, options.quiet});
    terminal.runStarted(*read.sequence);
    const auto files = fileReports(outputs, *read.sequence, console.errors);
    std::vector<RunReport *> reports{&terminal};
    for (const auto &file : files)
        reports.push_back(file.get());

    const RunSummary summary = SequenceRun(*read.sequence, reports).run();
    switch (summary.verdict) {
    case Verdict::Pass: return EveryStepPassed;
    case Verdict::Fail: return AStepFailed;
    case Verdict::Interrupted: return Interrupted;
    }
    return AStepFailed;
}
