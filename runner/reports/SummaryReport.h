#pragma once

#include "ReportErrors.h"
#include "RunReport.h"

#include <cstddef>
#include <string>
#include <vector>

class AppendFile;

// The shift's summary: one CSV row for the run, appended at its end to a
// file that every run of a line appends to, with the heading in a new file
// only. A row that cannot be written is told to ERRORS.
class SummaryReport final : public EmptyRunReport
{
public:
    // What the file is opened with, for a new or empty one: the byte order
    // mark and the heading.
    static std::string fileHeading();

    // The columns a row of the file at NAME has, by their place in the
    // heading: those of the file's own heading, in its order, so that a
    // file begun by an earlier release keeps its columns; every column in
    // a new or empty file. A heading that names a column the runner does
    // not know is a failure: no row could fill it.
    struct Columns
    {
        std::vector<std::size_t> order;
        std::string failure;
    };
    static Columns columnsOf(const std::string &name);

    SummaryReport(AppendFile &file, std::vector<std::size_t> columns, std::string what,
                  ReportErrors &errors);

    void runStarted(const Sequence &sequence, const RunContext &context) override;
    void stepDone(const StepResult &result) override;
    void runDone(const RunSummary &summary) override;

private:
    AppendFile &m_file;
    std::vector<std::size_t> m_columns;
    std::string m_what;   // "the summary "shift.csv"", in messages
    ReportErrors &m_errors;
    const Sequence *m_sequence = nullptr;
    const RunContext *m_context = nullptr;
    std::string m_firstFailure;
};
