#include "RunnerProgram.h"

#include "CheckedStreamReport.h"
#include "HostName.h"
#include "LibraryText.h"
#include "MeasuredValue.h"
#include "OptionErrors.h"
#include "OptionsByMode.h"
#include "ReportErrors.h"
#include "ReportOutputs.h"
#include "RunLog.h"
#include "Sha256.h"
#include "SequenceFile.h"
#include "SequenceReader.h"
#include "SequenceRun.h"
#include "SingleByteCodePage.h"
#include "StopRequest.h"
#include "TerminalReport.h"
#include "QuotedText.h"
#include "RandomUuid.h"
#include "ReportTexts.h"
#include "DeadlineWork.h"
#include "KeepRun.h"
#include "LineReport.h"
#include "LineTime.h"
#include "ResultsDatabase.h"
#include "ResultsFileClash.h"
#include "Spool.h"
#include "SpoolSending.h"
#include "RunRecordReport.h"
#include "Utf8Text.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <optional>

namespace {

constexpr const char *ProgramName = "morv2744-run";
// A day: no call of a run is given longer.
constexpr uint32_t LongestCallLimit = 24 * 3600 * 1000;

struct Options
{
    std::string sequence;
    std::string from;      // an earlier run's JSON Lines log, to make the HTML report from
    std::string library;   // empty: the library's usual name, where the system looks
    // A file name for each of reportKinds(), empty where none was asked for.
    std::vector<std::string> reports = std::vector<std::string>(reportKinds().size());
    bool quiet = false;
    std::vector<std::string> settings;   // "NAME=VALUE", each over a parameter's default
    std::optional<std::string> unit;
    std::optional<std::string> operatorName;
    std::optional<std::string> station;
    std::optional<uint32_t> callLimit;   // milliseconds
    std::optional<unsigned> codePage;    // the library texts', in place of the system's
    bool check = false;                  // check the sequence and stop: no library, no output
    std::string results;                 // the database every run is stored in; empty: none
    std::optional<std::string> resultsTimeout;   // seconds, as given
    std::optional<std::string> spool;    // the spools' folder, in place of the user's state
    bool sendSpooled = false;            // send what waits in the spool, and run nothing
    std::string lineReport;              // a page of the line's runs in --results; no run
    std::optional<std::string> since;    // the runs it chooses, as given
    std::optional<std::string> until;
    std::optional<std::string> sequenceName;
};

// --results-timeout's value, which the option's check has read before.
std::chrono::milliseconds resultsTimeoutOf(const Options &options)
{
    return options.resultsTimeout ? resultsTimeout(*options.resultsTimeout).value()
                                  : DefaultResultsTimeout;
}

// "--since "yesterday" is no date or time: ...", or empty for a TEXT that
// lineTime reads.
std::string timeProblem(const char *option, const std::optional<std::string> &text,
                        bool endOfDay)
{
    if (!text || lineTime(*text, endOfDay))
        return {};
    return std::string(option) + " " + ::quoted(*text)
           + " is no date or time: 2027-01-02, 2027-01-02T06:00, or with an offset, "
             "2027-01-02T06:00+01:00";
}

// The times that choose a line report's runs, once the options suit the
// mode: what of them lineTime cannot read.
std::string misusedLineTimes(const Options &options)
{
    if (options.lineReport.empty())
        return {};
    if (std::string problem = timeProblem("--since", options.since, false); !problem.empty())
        return problem;
    return timeProblem("--until", options.until, true);
}

// The HTML report of an earlier run, from its JSON Lines log.
int reportFromLog(const Options &options, Console console, const std::string &prefix)
{
    ReportErrors reportErrors(console.errors);
    const ReportOutputs::Opened opened = ReportOutputs::open(
        options.reports, options.from, "the run's log", console.out, reportErrors);
    if (!opened.outputs) {
        console.errors << prefix << opened.failure << "; no report was made" << std::endl;
        return UsageError;
    }
    RunReports reports(opened.outputs->reports());
    const ReplayedRunLog replayed = replayRunLog(options.from, reports);
    if (!replayed.failure.empty()) {
        opened.outputs->discard();
        console.errors << prefix << replayed.failure << "; no report was made" << std::endl;
        return UsageError;
    }
    // The run that was killed, or whose computer lost its power, is the one
    // most worth a look: its report shows what the log holds, and says so.
    if (replayed.endsAfter)
        console.errors << prefix << ::quoted(options.from) << " ends after "
                       << *replayed.endsAfter
                       << ", without the run's summary: the run did not finish; the report "
                          "shows what the log holds"
                       << std::endl;
    opened.outputs->close();
    return reportErrors.any() ? AReportIsIncomplete : EveryStepPassed;
}

// The options APP has read, as the modes' table asks for them.
class ReadOptions final : public ParsedOptions
{
public:
    explicit ReadOptions(const CLI::App &app) : app(app) {}

    bool given(const std::string &option) const override
    {
        const CLI::Option *read = app.get_option_no_throw(option);
        return read && read->count() > 0;
    }

    std::string valueName(const std::string &option) const override
    {
        const CLI::Option *read = app.get_option_no_throw(option);
        return read ? read->get_option_text() : std::string();
    }

private:
    const CLI::App &app;
};

// The options, or the exit code when there is nothing to run: 0 after
// --help or --version, a usage error otherwise.
std::optional<int> readOptions(const std::vector<std::string> &arguments, Options &options,
                               Console console)
{
    CLI::App app{"Runs a sequence of calls to the MORV2744 device library, checks what they "
                 "return against the sequence's limits and says PASS or FAIL.\n"
                 "Exit codes: " + exitCodesText() + "; where more than one holds, "
                     + exitCodePrecedenceText() + ".\n"
                     + "With --from, 0 is the report made, whatever the run's verdict, also of a "
                       "log that breaks off before the run's summary; with --check, 0 is a valid "
                       "sequence. A run whose results wait in the spool ends with its own "
                       "code; 4 when they could not be spooled either. With --send-spooled, 0 "
                       "is every spooled run sent (or none waiting), 4 some still waiting. With "
                       "--line-report, 0 is the page made (also of no runs), 2 a database "
                       "missing or of a newer schema, 4 a page that could not be written.",
                 ProgramName};
    // The same options on every system: a file name starting with "/" is a
    // file name, also under Wine, never a Windows-style option.
    app.allow_windows_style_options(false);
    // An empty name names no file: without this check it would ask for no
    // report, and the run would pass with none written.
    const CLI::Validator namesAFile(
        [](std::string &path) {
            return path.empty() ? std::string("an empty path names no file") : std::string();
        },
        "", "not empty");
    app.add_option("SEQUENCE", options.sequence, "the sequence file (TOML)")
        ->check(namesAFile);
    const std::span<const ReportKind> kinds = reportKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        app.add_option(kinds[i].option, options.reports[i], kinds[i].help)
            ->option_text("FILE")
            ->check(namesAFile);
    // One value each time, so that the sequence's name after it stays the
    // sequence's.
    app.add_option("--set", options.settings,
                   "a value for a parameter the sequence declares, over its default; repeatable")
        ->option_text("NAME=VALUE")
        ->allow_extra_args(false)
        ->check(CLI::Validator(
            [](std::string &setting) {
                const std::string problem = settingFormProblem(setting);
                return problem.empty() ? problem : problem + ", not " + ::quoted(setting);
            },
            "", "NAME=VALUE"));
    app.add_option("--unit", options.unit, "the unit's serial number, stated in every report")
        ->option_text("TEXT");
    app.add_option("--operator", options.operatorName, "who runs it, stated in every report")
        ->option_text("TEXT");
    app.add_option("--station", options.station,
                   "where it runs, stated in every report; by default this computer's name; "
                   "with --line-report, the runs of this station")
        ->option_text("TEXT");
    app.add_option("--library", options.library,
                   std::string("the device library to call; by default ") + defaultLibraryName()
                       + ", looked for where the system looks for the program's libraries, "
                         "never in the current folder")
        ->option_text("PATH")
        ->check(namesAFile);
    app.add_option("--call-limit", options.callLimit,
                   "how long any library call may take before the library is given up on and "
                   "the run ends with exit code 5; by default the line parameters' timeout × "
                   "(1 + repetitions) plus 5 s once the run has set or read them, 30 s before")
        ->option_text("MS")
        ->check(CLI::Validator(
            [](std::string &milliseconds) {
                uint32_t value = 0;
                const char *end = milliseconds.data() + milliseconds.size();
                const auto read = std::from_chars(milliseconds.data(), end, value);
                if (read.ec == std::errc() && read.ptr == end && value >= 1
                    && value <= LongestCallLimit)
                    return std::string();
                return ::quoted(milliseconds) + " is no whole number of milliseconds from 1 to "
                       + std::to_string(LongestCallLimit);
            },
            "", "1 to " + std::to_string(LongestCallLimit)));
    app.add_option("--code-page", options.codePage,
                   "decode the library's texts and the reply's characters by this Windows code "
                   "page (" + singleByteCodePageNumbers() + ") rather than by "
                       + libraryTextCodePage())
        ->option_text("N")
        ->check(CLI::Validator(
            [](std::string &number) {
                unsigned value = 0;
                const char *end = number.data() + number.size();
                const auto read = std::from_chars(number.data(), end, value);
                if (read.ec == std::errc() && read.ptr == end && singleByteCodePage(value))
                    return std::string();
                return ::quoted(number) + " is not a single-byte code page the runner decodes: "
                       + singleByteCodePageNumbers();
            },
            "", singleByteCodePageNumbers()));
    app.add_option("--results", options.results,
                   "store the run, when it ends, in this database: an ODBC connection string "
                   "(starting with DSN= or Driver=, or holding a \";\"), or else an SQLite file, "
                   "made if missing; a password in it is shown as ***")
        ->option_text("TARGET")
        ->check(namesAFile);
    app.add_option("--results-timeout", options.resultsTimeout,
                   "how long the runner waits for the results' database when the run starts, "
                   "and again when it ends, before it goes on without it; by default "
                       + timeoutText(DefaultResultsTimeout))
        ->option_text("SECONDS")
        ->check(CLI::Validator(
            [](std::string &seconds) {
                if (resultsTimeout(seconds))
                    return std::string();
                return ::quoted(seconds) + " is no positive number of seconds up to "
                       + timeoutText(LongestResultsTimeout);
            },
            "", "SECONDS"));
    app.add_option("--spool", options.spool,
                   "keep a run that cannot be stored in the results' database in this folder's "
                   "spool of the target until it can be sent; by default "
                   "$XDG_STATE_HOME/morv2744-test/spool (~/.local/state/morv2744-test/spool), "
                   "on Windows %LOCALAPPDATA%\\morv2744-test\\spool")
        ->option_text("DIR")
        ->check(namesAFile);
    app.add_flag("--send-spooled", options.sendSpooled,
                 "send the runs that wait in the spool of --results' target, and run nothing: "
                 "exit code 0 when every one went (or none waited), 4 when some wait still");
    app.add_option("--line-report", options.lineReport,
                   "make this HTML page of the line's runs in --results' database, and run "
                   "nothing: the yields, the failures by step, each station and sequence "
                   "version, each measurement's Cpk and control limits, and the units failed or "
                   "tested again; the database is only read, never made")
        ->option_text("FILE.html")
        ->check(namesAFile);
    app.add_option("--since", options.since,
                   "with --line-report, the runs started at or after this date or time "
                   "(2027-01-02, 2027-01-02T06:00); without an offset, in this computer's zone")
        ->option_text("TIME");
    app.add_option("--until", options.until,
                   "with --line-report, the runs started at or before this time, or on or "
                   "before this day")
        ->option_text("TIME");
    app.add_option("--sequence", options.sequenceName,
                   "with --line-report, the runs of the sequence of this name")
        ->option_text("NAME");
    app.add_flag("--quiet", options.quiet, "only failures and the summary on the terminal");
    app.add_flag("--check", options.check,
                 "check the sequence with its parameters and every --set, and say what a run "
                 "would make: no library is loaded, no call made and no output opened");
    app.add_option("--from", options.from,
                   "make the --html report from an earlier run's JSON Lines log (--jsonl) "
                   "instead of a run: no SEQUENCE, no library call; of a log that breaks off, "
                   "a page marked INCOMPLETE")
        ->option_text("RUN.jsonl")
        ->check(namesAFile);
    app.set_version_flag("-v,--version", std::string(ProgramName) + " " MORV2744_VERSION);
    std::vector<const char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp &asked) {
        return app.exit(asked, console.out, console.errors) == 0 ? EveryStepPassed : UsageError;
    } catch (const CLI::CallForVersion &asked) {
        return app.exit(asked, console.out, console.errors) == 0 ? EveryStepPassed : UsageError;
    } catch (const CLI::ParseError &error) {
        console.errors << optionErrorText(app, error) << "\nRun with --help for more information."
                       << std::endl;
        return UsageError;
    }
    std::string misuse = misusedOptions(ReadOptions(app));
    if (misuse.empty())
        misuse = misusedLineTimes(options);
    if (!misuse.empty()) {
        console.errors << misuse << "\nRun with --help for more information." << std::endl;
        return UsageError;
    }
    return std::nullopt;
}

// Every report is UTF-8, but a text typed on a terminal in another encoding
// (Latin-2 typing "Jiří") or a file's name need not be: each part that is no
// UTF-8 is replaced by U+FFFD here, once for every report, so that none can
// write a document its readers refuse. The files are opened by their bytes.
std::optional<std::string> shown(const std::optional<std::string> &text)
{
    return text ? std::optional(validUtf8(*text)) : std::nullopt;
}

std::vector<std::string> shown(const std::vector<std::string> &texts)
{
    std::vector<std::string> valid;
    for (const std::string &text : texts)
        valid.push_back(validUtf8(text));
    return valid;
}

// "meter.toml: valid; 7 steps, 25 exchanges, about 2.1 s at the given
// intervals": what --check found, for a person.
std::string checkedText(const std::string &file, const Sequence &sequence)
{
    const SequencePlan plan = planOf(sequence);
    return validUtf8(file) + ": valid; " + plural(sequence.steps.size(), "step") + ", "
           + plural(plan.exchanges, "exchange") + ", about "
           + fixedText(double(plan.paced.count()) / 1000.0, 1) + " s at the given intervals";
}

RunContext runContext(const std::vector<std::string> &arguments, const Options &options,
                      const SequenceText &text, const std::string &libraryPath)
{
    RunContext context;
    context.runId = randomUuid();
    context.runnerVersion = MORV2744_VERSION;
    context.commandLine = shown(maskedCommandLine(arguments));
    context.sequenceFile = validUtf8(options.sequence);
    context.sequenceSha256 = sha256Hex(text.content);
    context.unit = shown(options.unit);
    context.operatorName = shown(options.operatorName);
    context.station = validUtf8(options.station ? *options.station : hostName());
    context.libraryPath = validUtf8(libraryPath);
    if (options.callLimit)
        context.callLimit = std::chrono::milliseconds(*options.callLimit);
    if (options.codePage)
        context.libraryCodePage = singleByteCodePage(*options.codePage);
    return context;
}

void tellSpoolSent(const SpoolSent &sent, const ResultsTarget &target, Console console)
{
    for (const std::string &message : sent.messages)
        console.errors << ProgramName << ": " << validUtf8(message) << std::endl;
    if (sent.sent > 0)
        console.errors << ProgramName << ": " << sent.sent
                       << (sent.sent == 1 ? " run that waited" : " runs that waited")
                       << " in the spool stored in the results' database " << validUtf8(target.shown)
                       << std::endl;
}

// What became of the run's results, the last lines the runner writes: a run
// that waits in the spool is not lost, and ends with its own exit code.
void tellKept(const KeptRun &kept, const ResultsTarget &target, Console console,
              ReportErrors &reportErrors)
{
    switch (kept.kind) {
    case KeptRun::Kind::Stored:
        tellSpoolSent(kept.spool, target, console);
        return;
    case KeptRun::Kind::Spooled:
        console.errors << ProgramName << ": " << validUtf8(kept.failure)
                       << "; the run's results wait in the spool, to be sent later: "
                       << validUtf8(pathText(kept.spooled)) << std::endl;
        return;
    case KeptRun::Kind::Lost:
        reportErrors.failed(validUtf8(kept.failure) + "; the spool cannot keep them either: "
                            + validUtf8(kept.spoolFailure) + "; the run's results are lost");
        return;
    }
}

// --send-spooled: each run that waits given --results-timeout of its own.
int sendSpooledRuns(const Options &options, Console console, const std::string &prefix)
{
    const ResultsTarget target = resultsTarget(options.results);
    const std::filesystem::path root = spoolRoot(options.spool);
    if (root.empty()) {
        console.errors << prefix
                       << "no folder for the spool: the environment names none (XDG_STATE_HOME, "
                          "HOME or LOCALAPPDATA); give one with --spool DIR"
                       << std::endl;
        return UsageError;
    }
    const std::chrono::milliseconds timeout = resultsTimeoutOf(options);
    const SpoolSent sent = sendSpooled(target, spoolFolder(root, target), timeout,
                                       [timeout] { return std::chrono::steady_clock::now() + timeout; });
    tellSpoolSent(sent, target, console);
    return sent.waiting > 0 || sent.setAside > 0 ? AReportIsIncomplete : EveryStepPassed;
}

// --line-report: the runs chosen, and the choice as given for the page.
int lineReport(const Options &options, Console console)
{
    LineChoice choice;
    std::vector<std::pair<std::string, std::string>> texts;
    if (options.since) {
        choice.sinceUtcMs = lineTime(*options.since, false);
        texts.emplace_back("Since", validUtf8(*options.since));
    }
    if (options.until) {
        choice.untilUtcMs = lineTime(*options.until, true);
        texts.emplace_back("Until", validUtf8(*options.until));
    }
    if (options.sequenceName) {
        choice.sequence = validUtf8(*options.sequenceName);
        texts.emplace_back("Sequence", *choice.sequence);
    }
    if (options.station) {
        choice.station = validUtf8(*options.station);
        texts.emplace_back("Station", *choice.station);
    }
    switch (makeLineReport(resultsTarget(options.results), choice, texts, options.lineReport,
                           resultsTimeoutOf(options), console.errors)) {
    case LineReportEnd::Made: return EveryStepPassed;
    case LineReportEnd::Refused: return UsageError;
    case LineReportEnd::Unwritten: break;
    }
    return AReportIsIncomplete;
}

} // namespace

int runRunner(const std::vector<std::string> &arguments, Console console,
              const LibraryLoader &loadLibrary)
{
    Options options;
    if (const auto exitCode = readOptions(arguments, options, console))
        return *exitCode;
    const std::string prefix = std::string(ProgramName) + ": ";
    if (!options.from.empty())
        return reportFromLog(options, console, prefix);
    if (options.sendSpooled)
        return sendSpooledRuns(options, console, prefix);
    if (!options.lineReport.empty())
        return lineReport(options, console);
    const SequenceText text = readSequenceFile(options.sequence);
    if (!text.failure.empty()) {
        console.errors << prefix << text.failure << std::endl;
        return UsageError;
    }
    // A parameter's value given on the command line is shown in every report.
    const ReadSequence read = readSequence(text.content, options.sequence, shown(options.settings));
    for (const std::string &problem : read.problems)
        console.errors << problem << '\n';
    if (!read.sequence) {
        console.errors << prefix << "the sequence is not valid; nothing was run" << std::endl;
        return UsageError;
    }
    for (const std::string &warning : read.sequence->warnings)
        console.errors << warning << '\n';
    if (options.check) {
        console.out << checkedText(options.sequence, *read.sequence) << std::endl;
        return EveryStepPassed;
    }
    // Loaded once the sequence is known to be valid, and before any output
    // is created: a library that is refused leaves no file behind.
    const LibraryLoad loaded = loadLibrary(options.library);
    if (!loaded.library) {
        console.errors << prefix << loaded.failure << "; nothing was run" << std::endl;
        return UsageError;
    }
    const LoadedLibrary &library = *loaded.library;
    // The database is asked before any output is made: one the runner must
    // not write to refuses the run as an output that cannot be made would.
    const std::optional<ResultsTarget> results
        = options.results.empty() ? std::nullopt : std::optional(resultsTarget(options.results));
    if (results) {
        // Checked before the database is asked, which makes its file.
        if (const std::string clash
            = resultsFileClash(*results, options.reports, options.sequence, library.path);
            !clash.empty()) {
            console.errors << prefix << clash << "; nothing was run" << std::endl;
            return UsageError;
        }
        const std::chrono::milliseconds timeout = resultsTimeoutOf(options);
        const std::optional<ResultsCheck> answered = doBefore<ResultsCheck>(
            std::chrono::steady_clock::now() + timeout,
            [target = *results, timeout] { return checkResults(target, timeout); });
        const ResultsCheck check
            = answered ? *answered : ResultsCheck{false, false, unansweredText(*results, timeout)};
        if (check.newer) {
            console.errors << prefix << validUtf8(check.failure) << "; nothing was run" << std::endl;
            return UsageError;
        }
        if (!check.ready)
            console.errors << prefix << "warning: " << validUtf8(check.failure)
                           << "; the run goes on" << std::endl;
    }
    ReportErrors reportErrors(console.errors);
    const ReportOutputs::Opened opened
        = ReportOutputs::open(options.reports, options.sequence, console.out, reportErrors);
    if (!opened.outputs) {
        console.errors << prefix << opened.failure << "; nothing was run" << std::endl;
        return UsageError;
    }
    StopRequest::install();

    // With a report on standard output, the person's lines go to standard
    // error, so that the report stays readable by a program.
    const bool reportOnStandardOutput = opened.outputs->takesStandardOutput();
    std::ostream &terminalStream = reportOnStandardOutput ? console.errors : console.out;
    TerminalReport terminal(terminalStream,
                            {console.interactive && !reportOnStandardOutput, options.quiet});
    CheckedStreamReport checkedTerminal(
        terminal, terminalStream, reportOnStandardOutput ? "standard error" : "standard output",
        reportErrors);
    std::vector<RunReport *> each = opened.outputs->reports();
    each.insert(each.begin(), &checkedTerminal);
    RunRecordReport record;
    if (results)
        each.push_back(&record);
    RunReports reports(std::move(each));

    RunContext context = runContext(arguments, options, text, library.path);
    context.startedAt = std::chrono::system_clock::now();
    const RunSummary summary
        = SequenceRun(*read.sequence, context, *library.calls, reports).run();
    if (summary.libraryFailure)
        console.errors << prefix << *summary.libraryFailure << "; no more calls were made"
                       << std::endl;
    opened.outputs->close();
    if (results)
        tellKept(keepRun(*results, runRows(record.record()), spoolRoot(options.spool),
                         resultsTimeoutOf(options)),
                 *results, console, reportErrors);
    return runExitCode({summary.verdict, reportErrors.any()});
}
