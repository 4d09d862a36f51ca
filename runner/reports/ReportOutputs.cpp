/*
 * Checks the names asked for, opens a file for each, makes a report on it and hands the reports
 * out as plain pointers. One table drives this: a row's place picks its entry among the names, its
 * writing picks how the file is opened, and its make builds the report. open() refuses clashing
 * names first; openEach() then opens, starts and makes in three passes, and a failure there
 * discards what was opened. close() ends the reports that write through a ReportFile.
 */
#include "ReportOutputs.h"

#include "AppendFile.h"
#include "FileByName.h"
#include "HtmlReport.h"
#include "JsonLinesReport.h"
#include "JunitReport.h"
#include "QuotedText.h"
#include "RecordReport.h"
#include "SameFiles.h"
#include "SummaryReport.h"
#include "TrafficRecord.h"

#include <optional>

namespace {

// A row's writing and its make must agree, since make dereferences the one pointer openEach()
// fills for that writing: file for AsItGoes and Whole, record for Record, appended for Appended.
// Only a row that writes through file may take standard output, because "-" fills nothing else.
// The order matters too: names[i] belongs to row i.
const ReportKind Kinds[] = {
    {"--jsonl",
     "one JSON object per line for every exchange and step, and a summary; \"-\" for standard "
     "output",
     "the JSON Lines report", Writing::AsItGoes, true,
     [](ReportTarget &target) -> std::unique_ptr<RunReport> {
         return std::make_unique<JsonLinesReport>(*target.file);
     }},
    {"--junit", "a JUnit XML report, one test case per step; \"-\" for standard output",
     "the JUnit report", Writing::Whole, true,
     [](ReportTarget &target) -> std::unique_ptr<RunReport> {
         return std::make_unique<JunitReport>(*target.file);
     }},
    {"--html",
     "one self-contained HTML page that shows the run: its verdict, its steps, each repeated "
     "send's values and call times drawn against time, and what failed",
     "the HTML report", Writing::Whole, false,
     [](ReportTarget &target) -> std::unique_ptr<RunReport> {
         return std::make_unique<HtmlReport>(*target.file);
     }},
    {"--record", "the window's CSV record of every call, appended to the file", "the record",
     Writing::Record, false,
     [](ReportTarget &target) -> std::unique_ptr<RunReport> {
         return std::make_unique<RecordReport>(*target.record, target.errors);
     }},
    {"--summary",
     "one CSV row for the run (unit, verdict, counts, the first failure), appended to the file "
     "that a shift's runs share; the heading only in a new file",
     "the summary", Writing::Appended, false,
     [](ReportTarget &target) -> std::unique_ptr<RunReport> {
         return std::make_unique<SummaryReport>(*target.appended, target.columns, target.what,
                                                target.errors);
     }},
};

// Why the names cannot be used together, before anything is opened: an
// output must never overwrite the sequence or another output, however its
// name is spelt.
std::string refusedNames(const std::vector<std::string> &names, const std::string &inputPath,
                         std::string_view inputWhat)
{
    // NAMES is indexed by the table's places here and in openEach() without a check, so it must
    // hold an entry for each row, an empty one included.
    const std::span<const ReportKind> kinds = reportKinds();
    const ReportKind *onStandardOutput = nullptr;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (names[i] != "-")
            continue;
        if (!kinds[i].takesStandardOutput)
            return std::string(kinds[i].option)
                   + " cannot go to standard output (\"-\"); name a file";
        // With "-" for both --jsonl and --junit, the first pass remembers --jsonl and the second
        // returns "--jsonl and --junit cannot both go to standard output".
        if (onStandardOutput)
            return std::string(onStandardOutput->option) + " and " + kinds[i].option
                   + " cannot both go to standard output (\"-\")";
        onStandardOutput = &kinds[i];
    }
    // The input goes in first and marked as one, so a clash with it is worded differently from a
    // clash between two outputs.
    std::vector<NamedFile> named{{std::string(inputWhat), inputPath, true}};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (names[i].empty() || names[i] == "-")
            continue;
        const NamedFile output{kinds[i].option, names[i]};
        if (std::string clash = sameFileAs(output, named); !clash.empty())
            return clash;
        // Added only after its own check, so an output is compared with the input and the outputs
        // before it, never with itself; each pair is still met once.
        named.push_back(output);
    }
    return {};
}

} // namespace

std::span<const ReportKind> reportKinds()
{
    return Kinds;
}

// What one report needs for as long as it lives. The report is declared last and so destroyed
// first, while the file, record or appended file it refers to still exists.
struct ReportOutputs::Output
{
    const ReportKind *kind = nullptr;
    std::string name;
    std::unique_ptr<ReportFile> file;
    std::unique_ptr<TrafficRecord> record;
    std::unique_ptr<AppendFile> appended;
    std::vector<std::size_t> columns;
    std::unique_ptr<RunReport> report;
};

ReportOutputs::Opened ReportOutputs::open(const std::vector<std::string> &names,
                                          const std::string &inputPath, std::string_view inputWhat,
                                          std::ostream &standardOutput, ReportErrors &errors)
{
    if (std::string failure = refusedNames(names, inputPath, inputWhat); !failure.empty())
        return {nullptr, failure};
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<ReportOutputs> outputs(new ReportOutputs);
    if (std::string failure = outputs->openEach(names, standardOutput, errors); !failure.empty()) {
        outputs->discard();
        return {nullptr, failure};
    }
    return {std::move(outputs), {}};
}

// Defined here because destroying m_outputs needs Output as a complete type, and the header only
// declares it.
ReportOutputs::~ReportOutputs() = default;

// In the table's order; the first that fails ends the opening, and the
// caller discards those opened before it.
std::string ReportOutputs::openEach(const std::vector<std::string> &names,
                                    std::ostream &standardOutput, ReportErrors &errors)
{
    const std::span<const ReportKind> kinds = reportKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (names[i].empty())
            continue;
        const ReportKind &kind = kinds[i];
        auto output = std::make_unique<Output>();
        output->kind = &kind;
        output->name = names[i];
        const std::string what = std::string(kind.what) + " " + quoted(names[i]);
        ReportFile::Opened opened;
        // Tested before the kind's writing, so that "-" is never opened as a file name.
        if (names[i] == "-") {
            opened.file = ReportFile::standardOutput(
                standardOutput, std::string(kind.what) + " on standard output", errors);
        } else if (kind.writing == Writing::AsItGoes) {
            opened = ReportFile::openAsItGoes(names[i], what, errors);
        } else if (kind.writing == Writing::Whole) {
            opened = ReportFile::openWhole(names[i], what, errors);
        } else if (kind.writing == Writing::Appended) {
            // The heading is read before the file is opened for appending, so a file whose columns
            // cannot be filled is refused without being opened for writing.
            SummaryReport::Columns columns = SummaryReport::columnsOf(names[i]);
            if (!columns.failure.empty())
                return "Cannot use " + what + ": " + columns.failure;
            output->columns = std::move(columns.order);
            AppendFile::Opened appended = AppendFile::open(systemPath(names[i]), Sharing::Shared,
                                                           SummaryReport::fileHeading());
            if (!appended.file)
                return "Cannot open " + what + ": " + appended.failure;
            if (!appended.file->isRegular()) {
                // This file is not yet in m_outputs, so the caller's discard() would not reach it;
                // it has to be given up here.
                appended.file->discard();
                return "Cannot open " + what
                       + ": not a regular file, which a lock and a cut back need";
            }
            output->appended = std::move(appended.file);
        } else {
            TrafficRecord::Opened record = TrafficRecord::open(systemPath(names[i]));
            if (!record.record)
                return record.failure;
            output->record = std::move(record.record);
        }
        // For the record and an appended file an empty opened.file is no failure: their branches
        // have already returned on their own.
        if ((kind.writing == Writing::AsItGoes || kind.writing == Writing::Whole) && !opened.file)
            return opened.failure;
        output->file = std::move(opened.file);
        m_outputs.push_back(std::move(output));
    }
    // A pass of its own, so that no file is started until each one asked for has been opened.
    for (const auto &output : m_outputs)
        if (output->file)
            if (std::string failure = output->file->start(); !failure.empty())
                return failure;
    for (const auto &output : m_outputs) {
        // The target lives for one pass of the loop. A report may keep references to the file,
        // record or errors behind it, which live on, but must copy or move out the columns and the
        // text.
        ReportTarget target{output->file.get(), output->record.get(), output->appended.get(),
                            output->columns,
                            std::string(output->kind->what) + " " + quoted(output->name),
                            errors};
        output->report = output->kind->make(target);
    }
    return {};
}

// Each output holds one of the three kinds of file, so one of these calls applies to it. Clearing
// the list also destroys the reports, and pointers handed out by reports() are dangling from then
// on.
void ReportOutputs::discard()
{
    for (const auto &output : m_outputs) {
        if (output->file)
            output->file->discard();
        if (output->record)
            output->record->discard();
        if (output->appended)
            output->appended->discard();
    }
    m_outputs.clear();
}

// In the table's order. The pointers are borrowed: they hold until discard() or the end of this
// object.
std::vector<RunReport *> ReportOutputs::reports() const
{
    std::vector<RunReport *> reports;
    for (const auto &output : m_outputs)
        reports.push_back(output->report.get());
    return reports;
}

bool ReportOutputs::takesStandardOutput() const
{
    for (const auto &output : m_outputs)
        if (output->file && output->file->isStandardOutput())
            return true;
    return false;
}

// The record and the summary have no part in this, as their rows are appended while their reports
// are being called. Reports must have had their runDone() before, since a file is closed under
// them here.
void ReportOutputs::close()
{
    for (const auto &output : m_outputs)
        if (output->file)
            output->file->close();
}
