#pragma once

#include "JsonLinesFormat.h"
#include "RunReport.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An earlier run's JSON Lines log, told line by line to REPORT as that run
// told its own reports: its start, every exchange and step, and its end. No
// library is called. The call times of each step and of the run are
// gathered from the exchanges' lines, as the run gathered them, so that a
// report finds them where the run gives them; each to the microsecond its
// line gives, which is all a report shows of them.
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
    JsonLine m_line;   // its room kept from one line to the next
    std::optional<JsonLines::ReadRun> m_run;
    std::vector<CallTimes> m_stepCallTimes;   // by the step's index, from 0
    CallTimes m_runCallTimes;
    std::map<Call, CallTimes> m_runCallTimesByCall;
    bool m_ended = false;
};

// The log at PATH (UTF-8), replayed whole to REPORT. Empty when the whole
// log was one run; otherwise what is wrong with it, naming the file and the
// line, and the report has not been told of the run's end.
std::string replayRunLog(const std::string &path, RunReport &report);
