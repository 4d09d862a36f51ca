#include "SummaryReport.h"

#include "AppendFile.h"
#include "CsvLine.h"
#include "LocalTimeText.h"
#include "ReportTexts.h"

#include <chrono>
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

const Column Columns[] = {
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
};

} // namespace

std::string SummaryReport::fileHeading()
{
    std::vector<std::string> headings;
    for (const Column &column : Columns)
        headings.emplace_back(column.heading);
    return std::string(ByteOrderMark) + csvLine(headings);
}

SummaryReport::SummaryReport(AppendFile &file, std::string what, ReportErrors &errors)
    : m_file(file), m_what(std::move(what)), m_errors(errors)
{
}

void SummaryReport::runStarted(const Sequence &sequence, const RunContext &context)
{
    m_sequence = &sequence;
    m_context = &context;
}

// The first reason of the first step that failed, with the step it is of;
// of a step whose call the library failed, that failure, its last reason.
void SummaryReport::stepDone(const StepResult &result)
{
    if (!m_firstFailure.empty()
        || (result.verdict != Verdict::Fail && result.verdict != Verdict::Error))
        return;
    m_firstFailure = stepLabel(result.index, *result.step);
    if (!result.reasons.empty())
        m_firstFailure += ": "
                          + (result.verdict == Verdict::Error ? result.reasons.back()
                                                              : result.reasons.front());
}

void SummaryReport::runDone(const RunSummary &summary)
{
    if (m_firstFailure.empty() && summary.closingDone && !summary.closingDone->finished())
        m_firstFailure = closingDoneLabel() + ": " + *summary.closingDone->libraryFailure;
    const RunFacts run{*m_sequence, *m_context, summary, m_firstFailure};
    std::vector<std::string> row;
    for (const Column &column : Columns)
        row.push_back(column.value(run));
    const std::optional<AppendFailure> failure = m_file.append(csvLine(row));
    if (!failure)
        return;
    m_errors.failed("writing " + m_what + " failed: " + failure->reason
                    + (failure->cutFailure.empty()
                           ? "; the run's row is not in it"
                           : "; part of the run's row may be left in it: " + failure->cutFailure));
}
