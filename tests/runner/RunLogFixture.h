#pragma once

#include "JsonLinesReport.h"
#include "ReportErrors.h"
#include "ReportFile.h"
#include "RunLog.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// A run's JSON Lines log written by its report into memory, and what its
// replay tells a report of it, kept whole.

// The log's lines, each without its line end.
class LogInMemory final : public ReportFile
{
public:
    explicit LogInMemory(ReportErrors &errors) : ReportFile("the log", errors) {}
    void discard() override {}

    std::vector<std::string> lines() const
    {
        std::vector<std::string> lines;
        std::istringstream text(m_text);
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

protected:
    std::string put(std::string_view bytes) override
    {
        m_text.append(bytes);
        return {};
    }
    std::string finish(bool) override { return {}; }

private:
    std::string m_text;
};

// Everything a report is told, copied.
class ToldRun final : public RunReport
{
public:
    void runStarted(const Sequence &told, const RunContext &toldContext) override
    {
        sequence = told;
        context = toldContext;
    }
    void exchangeDone(const Step &, const Exchange &exchange) override
    {
        exchanges.push_back(exchange);
    }
    void stepDone(const StepResult &result) override { steps.push_back(result); }
    void runDone(const RunSummary &told) override { summary = told; }

    Sequence sequence;
    RunContext context;
    std::vector<Exchange> exchanges;
    std::vector<StepResult> steps;
    std::optional<RunSummary> summary;
};

// The log of a run told to the JSON Lines report, and the same run told
// back by the replay of those lines.
class RunLogTest : public ::testing::Test
{
protected:
    // Writes the run's start into the log; the rest follows by hand.
    JsonLinesReport &startLog(const Sequence &sequence, const RunContext &context)
    {
        report.runStarted(sequence, context);
        return report;
    }

    // Each line of the log told to a new replay, which is kept until the
    // next, as the steps it tells of are its own; the message of the first
    // line refused.
    std::string replayed(const std::vector<std::string> &lines)
    {
        replay.emplace(told);
        for (const std::string &line : lines) {
            try {
                replay->line(line);
            } catch (const std::exception &refused) {
                return refused.what();
            }
        }
        return {};
    }

    std::ostringstream messages;
    ReportErrors errors{messages};
    LogInMemory log{errors};
    JsonLinesReport report{log};
    ToldRun told;
    std::optional<RunLogReplay> replay;
};
