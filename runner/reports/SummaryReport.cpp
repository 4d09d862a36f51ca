/*
 * Appends one CSV row about the run to a file that may already hold others, in the order of that
 * file's own heading. One table pairs each heading with the function that makes its value:
 * columnsOf() turns a heading into places in the table, and runDone() makes the row by going
 * through those places. runStarted() and stepDone() only gather the sequence, the context and the
 * first failure's text, so runStarted() must come before runDone().
 */
#include "SummaryReport.h"

#include "AppendFile.h"
#include "CsvLine.h"
#include "LocalTimeText.h"
#include "ReportTexts.h"

#include "QuotedText.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

// Spreadsheets read a file that starts so as UTF-8, as they do the record.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// "address=2; shown="90"": each as the sequence file writes its value.
std::string parametersText(const std::vector<Parameter> &parameters)
{
    std::string text;
    for (const Parameter &parameter : parameters)
        text += (text.empty() ? "" : "; ") + parameter.name + "=" + parameterText(parameter);
    return text;
}

// What a row is made of.
struct RunFacts
{
    const Sequence &sequence;
    const RunContext &context;
    const RunSummary &summary;
    const std::string &firstFailure;
};

// The summary's columns: each its heading and its value.
struct Column
{
    const char *heading;
    std::string (*value)(const RunFacts &run);
};

// A new file gets the columns in this order, while an existing file is matched by heading text.
// Rows can therefore be moved or added without harm to files already begun, but renaming or
// removing a heading makes a file that names it unusable.
const Column SummaryColumns[] = {
    {"started", [](const RunFacts &r) { return iso8601Text(localTime(r.context.startedAt)); }},
    {"station", [](const RunFacts &r) { return r.context.station; }},
    {"unit", [](const RunFacts &r) { return r.context.unit.value_or(""); }},
    {"operator", [](const RunFacts &r) { return r.context.operatorName.value_or(""); }},
    {"sequence", [](const RunFacts &r) { return r.sequence.name; }},
    {"sequence_sha256", [](const RunFacts &r) { return r.context.sequenceSha256; }},
    {"parameters", [](const RunFacts &r) { return parametersText(r.sequence.parameters); }},
    {"verdict", [](const RunFacts &r) { return std::string(verdictName(r.summary.verdict)); }},
    {"steps_passed", [](const RunFacts &r) { return std::to_string(r.summary.passed); }},
    {"steps_failed", [](const RunFacts &r) { return std::to_string(r.summary.failed); }},
    {"steps_not_run", [](const RunFacts &r) { return std::to_string(r.summary.notRun); }},
    {"exchanges", [](const RunFacts &r) { return std::to_string(r.summary.exchanges); }},
    {"failed_exchanges",
     [](const RunFacts &r) { return std::to_string(r.summary.failedExchanges); }},
    {"duration_s", [](const RunFacts &r) { return secondsText(r.summary.duration); }},
    {"first_failure", [](const RunFacts &r) { return r.firstFailure; }},
    {"sequence_file", [](const RunFacts &r) { return r.context.sequenceFile; }},
};

// The first line of the file at NAME, without its line end and the byte
// order mark; empty for a file that is missing or empty.
std::string firstLine(const std::string &name)
{
    // Going through u8string makes the path read the name as UTF-8 on each platform, whatever its
    // narrow encoding is. Binary mode leaves a carriage return in place, which is why it is taken
    // off below.
    std::ifstream in(std::filesystem::path(std::u8string(name.begin(), name.end())),
                     std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line))
        return {};
    if (line.ends_with('\r'))
        line.pop_back();
    // Left in, the mark would be part of the first column's name, and "started" would match
    // nothing in the table.
    if (line.starts_with(ByteOrderMark))
        line.erase(0, ByteOrderMark.size());
    return line;
}

} // namespace

std::string SummaryReport::fileHeading()
{
    std::vector<std::string> headings;
    for (const Column &column : SummaryColumns)
        headings.emplace_back(column.heading);
    return std::string(ByteOrderMark) + csvLine(headings);
}

SummaryReport::Columns SummaryReport::columnsOf(const std::string &name)
{
    Columns columns;
    const std::string heading = firstLine(name);
    if (heading.empty()) {
        for (std::size_t i = 0; i < std::size(SummaryColumns); ++i)
            columns.order.push_back(i);
        return columns;
    }
    // Splits at plain commas, without regard to quotes. "unit,verdict" is 12 characters: start 0
    // finds the comma at 4 and gives "unit", place 2; start 5 finds none, so the end, 12, stands
    // in and gives "verdict", place 7; start becomes 13 and the loop ends. With <=, a heading that
    // ends in a comma yields one more, empty name, which is refused as unknown.
    std::size_t start = 0;
    while (start <= heading.size()) {
        const std::size_t comma = std::min(heading.find(',', start), heading.size());
        const std::string_view named = std::string_view(heading).substr(start, comma - start);
        const auto known = std::find_if(std::begin(SummaryColumns), std::end(SummaryColumns),
                                        [&](const Column &c) { return named == c.heading; });
        if (known == std::end(SummaryColumns)) {
            // The order may be partly filled by now, so a caller has to look at the failure before
            // using it.
            columns.failure = "its heading names a column " + quoted(named)
                              + " that the runner does not write";
            return columns;
        }
        columns.order.push_back(std::size_t(known - std::begin(SummaryColumns)));
        start = comma + 1;
    }
    return columns;
}

SummaryReport::SummaryReport(AppendFile &file, std::vector<std::size_t> columns, std::string what,
                             ReportErrors &errors)
    : m_file(file), m_columns(std::move(columns)), m_what(std::move(what)), m_errors(errors)
{
}

void SummaryReport::runStarted(const Sequence &sequence, const RunContext &context)
{
    // Only the addresses are kept, so both objects must live until runDone() has made the row.
    m_sequence = &sequence;
    m_context = &context;
}

// The first reason of the first step that failed, with the step it is of;
// of a step whose call the library failed, that failure, its last reason.
void SummaryReport::stepDone(const StepResult &result)
{
    // An attempt tried again is no failure of the run's.
    if (!m_firstFailure.empty() || !result.lastAttempt
        || (result.verdict != Verdict::Fail && result.verdict != Verdict::Error))
        return;
    // The label alone already makes the text non-empty, which is what keeps later failures out,
    // even for a step that gives no reasons.
    m_firstFailure = stepLabel(result.index, *result.step);
    if (!result.reasons.empty())
        m_firstFailure += ": "
                          + (result.verdict == Verdict::Error ? result.reasons.back()
                                                              : result.reasons.front());
}

void SummaryReport::runDone(const RunSummary &summary)
{
    // The closing Done counts only when no step has failed, so a step's failure is never replaced
    // by it.
    if (m_firstFailure.empty() && summary.closingDone && !summary.closingDone->finished())
        m_firstFailure = closingDoneLabel() + ": " + *summary.closingDone->libraryFailure;
    const RunFacts run{*m_sequence, *m_context, summary, m_firstFailure};
    std::vector<std::string> row;
    // With the places 2 and 7 the row is the unit, then the verdict. A value for which the file
    // has no column is simply left out.
    for (const std::size_t column : m_columns)
        row.push_back(SummaryColumns[column].value(run));
    const std::optional<AppendFailure> failure = m_file.append(csvLine(row));
    if (!failure)
        return;
    // The failure is reported and not thrown. An empty cutFailure means none of the row stayed in
    // the file; otherwise its text says why a part may remain.
    m_errors.failed("writing " + m_what + " failed: " + failure->reason
                    + (failure->cutFailure.empty()
                           ? "; the run's row is not in it"
                           : "; part of the run's row may be left in it: " + failure->cutFailure));
}
