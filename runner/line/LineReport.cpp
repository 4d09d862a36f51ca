/*
 * Makes the line report from end to end: the results' database is read into figures, the figures
 * become one HTML text, and that text is written to the page's file. The choice of runs only
 * passes through to the row reader, which feeds a tally. Whatever can refuse the report comes
 * before the page is opened. Refused thus stands for trouble up to and including the reading,
 * Unwritten for trouble with the page's file.
 */
#include "LineReport.h"

#include "LineFigures.h"
#include "LinePage.h"
#include "LineTally.h"
#include "LineTime.h"
#include "OdbcError.h"
#include "ResultsDatabase.h"
#include "ReportFile.h"
#include "ResultsSchema.h"
#include "SameFiles.h"

#include <filesystem>

namespace {

// The figures of the rows, or why the database is none the runner can read.
LineFigures readFigures(const ResultsTarget &target, const LineChoice &choice,
                        std::chrono::milliseconds timeout)
{
    const OdbcEnvironment environment;
    // Never made by reading it, should the file go between the look for it
    // and here.
    OdbcConnection connection(
        environment,
        resultsConnectionString(environment, target, timeout, MissingSqliteFile::NotMade),
        loginTimeout(timeout));
    // Looked at before any row is read: an equal or older version goes on to the queries, a newer
    // one throws and ends as a refusal.
    const std::optional<int64_t> version = storedResultsVersion(connection);
    if (!version)
        throw std::runtime_error("it holds no results: it has no schema_version");
    if (*version > ResultsSchemaVersion)
        throw NewerResultsSchema(*version);
    LineTally tally;
    readLineRows(connection, choice, tally);
    return std::move(tally).figures();
}

} // namespace

LineReportEnd makeLineReport(const ResultsTarget &target, const LineChoice &choice,
                   const std::vector<std::pair<std::string, std::string>> &choiceTexts,
                   const std::string &page, std::chrono::milliseconds timeout,
                   std::ostream &errors)
{
    const std::string prefix = "morv2744-run: ";
    const std::string database = "the results' database " + target.shown;
    if (target.kind == ResultsTarget::Kind::SqliteFile) {
        // With an error_code, a path that cannot be looked at gives false rather than an
        // exception, and is refused like a missing file.
        std::error_code error;
        if (!std::filesystem::is_regular_file(std::filesystem::u8path(target.text), error)) {
            errors << prefix << database << " is no file; no report was made" << std::endl;
            return LineReportEnd::Refused;
        }
        // Were the page the database's own file, writing the report would replace the results it
        // was made from.
        const NamedFile input{"the results' database", target.text, true};
        if (const std::string same = sameFileAs({"--line-report", page}, {&input, 1});
            !same.empty()) {
            errors << prefix << same << "; no report was made" << std::endl;
            return LineReportEnd::Refused;
        }
    }
    LineFigures figures;
    try {
        figures = readFigures(target, choice, timeout);
    } catch (const std::exception &error) {
        // A driver's message can repeat parts of the connection string, so passwords are masked
        // before it is told.
        errors << prefix << database << ": " << maskedPasswords(error.what())
               << "; no report was made" << std::endl;
        return LineReportEnd::Refused;
    }
    const std::string html = linePage(
        figures, {target.shown, choiceTexts, localZoneText(), std::chrono::system_clock::now()});
    ReportErrors reportErrors(errors);
    ReportFile::Opened opened
        = ReportFile::openWhole(page, "the line report \"" + page + "\"", reportErrors);
    if (!opened.file) {
        errors << prefix << opened.failure << std::endl;
        return LineReportEnd::Unwritten;
    }
    if (const std::string failure = opened.file->start(); !failure.empty()) {
        errors << prefix << failure << std::endl;
        return LineReportEnd::Unwritten;
    }
    // Neither call's outcome is looked at here: reportErrors, handed over at the opening, is asked
    // only after the close, so that a failure told as late as that still counts.
    opened.file->write(html);
    opened.file->close();
    return reportErrors.any() ? LineReportEnd::Unwritten : LineReportEnd::Made;
}
