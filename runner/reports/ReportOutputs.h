#pragma once

#include "ReportErrors.h"
#include "ReportFile.h"
#include "RunReport.h"

#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class AppendFile;
class TrafficRecord;

// How a report reaches its file.
enum class Writing {
    AsItGoes,   // a line at a time as the run goes
    Whole,      // at the end, beside its target and renamed over it
    Record,     // the window's record, appended to
    Appended,   // a row at the end, appended under the file's lock
};

// What a report is made on: its file (or for the record, the record).
struct ReportTarget
{
    ReportFile *file = nullptr;
    TrafficRecord *record = nullptr;
    AppendFile *appended = nullptr;
    // An appended file's columns, in the order its heading names them.
    std::vector<std::size_t> columns;
    std::string what;   // "the summary "shift.csv"", in messages
    ReportErrors &errors;
};

// One kind of report the command line can ask for. A new report is a class
// and a row of reportKinds().
struct ReportKind
{
    const char *option;        // "--jsonl"
    const char *help;
    const char *what;          // "the JSON Lines report", in messages
    Writing writing;
    bool takesStandardOutput;  // "-" names standard output
    std::unique_ptr<RunReport> (*make)(ReportTarget &target);
};

std::span<const ReportKind> reportKinds();

// The reports the command line asked for, each on its file, opened before
// the first call and closed after the last.
class ReportOutputs
{
public:
    struct Opened
    {
        std::unique_ptr<ReportOutputs> outputs;
        std::string failure;   // why the run cannot start; no file it made is left
    };
    // NAMES holds a file name (UTF-8) for each of reportKinds(), empty where
    // none was asked for. No two may be one file, none the file the run is
    // read from (INPUT_PATH, which messages call INPUT_WHAT), and one report
    // at most on standard output (STANDARD_OUTPUT).
    static Opened open(const std::vector<std::string> &names, const std::string &inputPath,
                       std::ostream &standardOutput, ReportErrors &errors)
    {
        return open(names, inputPath, "the sequence file", standardOutput, errors);
    }
    static Opened open(const std::vector<std::string> &names, const std::string &inputPath,
                       std::string_view inputWhat, std::ostream &standardOutput,
                       ReportErrors &errors);

    ~ReportOutputs();
    ReportOutputs(const ReportOutputs &) = delete;
    ReportOutputs &operator=(const ReportOutputs &) = delete;

    std::vector<RunReport *> reports() const;
    bool takesStandardOutput() const;
    // Ends every report after the run: a report written whole replaces its
    // target now.
    void close();
    // Gives every report up, as a refused start does: for a report made
    // from an earlier run's log that breaks off before its end.
    void discard();

private:
    struct Output;

    ReportOutputs() = default;
    std::string openEach(const std::vector<std::string> &names, std::ostream &standardOutput,
                         ReportErrors &errors);

    std::vector<std::unique_ptr<Output>> m_outputs;
};
