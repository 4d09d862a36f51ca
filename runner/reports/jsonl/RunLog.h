#pragma once

#include "JsonLinesFormat.h"
#include "RunReport.h"

#include <optional>
#include <string>
#include <string_view>

// An earlier run's JSON Lines log, told line by line to REPORT as that run
// told its own reports: its start, every exchange and step, and its end. No
// library is called.
class RunLogReplay
{
public:
    explicit RunLogReplay(RunReport &report) : m_report(report) {}

    // Tells the report of one line (without its line end); throws
    // std::exception saying what is wrong with it.
    void line(std::string_view text);
    bool started() const { return m_run.has_value(); }
    // Whether the run's summary came, and the reports were told its end.
    bool ended() const { return m_ended; }

private:
    const Step &stepOf(std::size_t index) const;

    RunReport &m_report;
    std::optional<JsonLines::ReadRun> m_run;
    bool m_ended = false;
};

// The log at PATH (UTF-8), replayed whole to REPORT. Empty when the whole
// log was one run; otherwise what is wrong with it, naming the file and the
// line, and the report has not been told of the run's end.
std::string replayRunLog(const std::string &path, RunReport &report);
