#pragma once

#include "JsonLinesFormat.h"
#include "RunReport.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// An earlier run's JSON Lines log, told line by line to REPORTS as that run
// told its own reports: its start, every exchange and step, and its end. No
// library is called.
class RunLogReplay
{
public:
    explicit RunLogReplay(std::span<RunReport *const> reports) : m_reports(reports) {}

    // Tells the reports of one line (without its line end); throws
    // std::exception saying what is wrong with it.
    void line(std::string_view text);
    bool started() const { return m_run.has_value(); }
    // Whether the run's summary came, and the reports were told its end.
    bool ended() const { return m_ended; }

private:
    const Step &stepOf(std::size_t index) const;

    std::span<RunReport *const> m_reports;
    std::optional<JsonLines::ReadRun> m_run;
    bool m_ended = false;
};

// The log at PATH (UTF-8), replayed whole to REPORTS. Empty when the whole
// log was one run; otherwise what is wrong with it, naming the file and the
// line, and the reports have not been told of the run's end.
std::string replayRunLog(const std::string &path, std::span<RunReport *const> reports);
