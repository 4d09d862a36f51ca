#pragma once

#include "AttemptTally.h"
#include "JsonLinesFormat.h"
#include "RunReport.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An earlier run's JSON Lines log, told line by line to REPORT as that run
// told its own reports: its start, every exchange and step, and its end. No
// library is called. The call times of each step and of the run are
// gathered from the exchanges' lines, as the run gathered them, so that a
// report finds them where the run gives them; each to the microsecond its
// line gives, which is all a report shows of them. A log that breaks off
// before the run's summary (the run was killed, or its computer lost its
// power) can still be told to its end from what it holds.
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

    // Tells the report the end of a run whose log broke off here, after the
    // run's line and before its summary, LASTLINECUT where a line after the
    // last one told was cut short: the exchanges of an attempt without its
    // step line as that attempt, interrupted; the steps without a line as not
    // run; the summary's figures those of the lines told, its verdict
    // interrupted and RunSummary::logEndsAfter saying where the log ends.
    void breakOff(bool lastLineCut);
    const std::optional<std::string> &logEndsAfter() const { return m_summary.logEndsAfter; }

private:
    const Step &stepOf(std::size_t index) const;
    std::string lastLineText() const;

    RunReport &m_report;
    JsonLine m_line;   // its room kept from one line to the next
    std::optional<JsonLines::ReadRun> m_run;
    // By the step's index, from 0: the attempt whose exchanges came and
    // whose step line has not yet.
    std::vector<std::optional<AttemptTally>> m_attempts;
    std::vector<bool> m_told;   // by the step's index, from 0: a step line came
    // What the lines told add up to, for the summary, and what the last one
    // was, for where a log that breaks off ends.
    RunSummary m_summary;
    std::chrono::system_clock::time_point m_lastMoment;
    enum class Told { Run, Exchange, Step } m_lastTold = Told::Run;
    std::size_t m_lastStep = 0;
    uint64_t m_lastExchange = 0;
    uint64_t m_lastAttempt = 1;
    bool m_lastOfAttempts = true;
    bool m_ended = false;
};

// What became of a log replayed whole.
struct ReplayedRunLog
{
    // Empty when the log was one run, or one that breaks off; otherwise
    // what is wrong with it, naming the file and the line, and the report
    // has not been told of the run's end.
    std::string failure;
    // Of a log that breaks off: where, as RunSummary::logEndsAfter says it.
    std::optional<std::string> endsAfter;
};

// The log at PATH (UTF-8), replayed whole to REPORT. A log that breaks off
// after its run's line, before its summary, is replayed to where it ends:
// its last line may be cut short, where the file ends without its line end.
ReplayedRunLog replayRunLog(const std::string &path, RunReport &report);
