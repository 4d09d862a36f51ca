// The HTML report made later from a run's log lists a step's reasons as the
// run's own page does, though the log's step line keeps only the first ten:
// both group every exchange's reasons as they are told them, the last
// attempt's of a step tried again.

#include "HtmlReport.h"
#include "JsonLinesReport.h"
#include "MadeUpRun.h"
#include "ReportFileInMemory.h"
#include "RunLog.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

namespace {

const std::string Alarm = "status 80h under the mask 80h is 80h, not 00h";

// The made-up run with "meter answers" tried again: its first attempt the
// made-up one, its second 40 sends that all miss the status limit, the
// first 20 of them a d1 limit too, each by a value of its own: more texts
// than the page keeps apart, and more exchanges of one text than it numbers.
MadeUpRun triedAgain()
{
    MadeUpRun run = madeUpRun();
    // Its times at this computer's offset from UTC, as its log gives them.
    run.context.shownUtcOffset.reset();
    run.sequence.steps[2].retry = 1;
    MadeUpRun::StepRun &first = run.steps[2];
    first.result.lastAttempt = false;
    MadeUpRun::StepRun second{{}, first.result};
    second.result = {};
    second.result.index = 3;
    second.result.attempt = 2;
    second.result.verdict = Verdict::Fail;
    second.result.duration = std::chrono::seconds(4);
    for (uint64_t index = 1; index <= 40; ++index) {
        Exchange exchange = first.exchanges.front();
        exchange.index = index;
        exchange.attempt = 2;
        exchange.missedBeats = 0;
        exchange.callTime = std::chrono::microseconds(20'000 + 7 * index);
        exchange.failures = {Alarm};
        if (index <= 20)
            exchange.failures.insert(exchange.failures.begin(),
                                     "d1 " + std::to_string(40 + index) + " is above its max 30");
        ++second.result.exchanges;
        ++second.result.failed;
        second.result.callTimes.add(exchange.callTime);
        for (const std::string &failure : exchange.failures)
            if (second.result.reasons.size() < 10)
                second.result.reasons.push_back(std::string("exchange ") + std::to_string(index)
                                                + ": " + failure);
            else
                ++second.result.moreReasons;
        run.summary.callTimes.add(exchange.callTime);
        run.summary.callTimesByCall[Call::Send].add(exchange.callTime);
        second.exchanges.push_back(exchange);
    }
    run.summary.exchanges += 40;
    run.summary.failedExchanges += 40;
    run.summary.failedOnLimits += 40;
    run.steps.insert(run.steps.begin() + 3, second);
    return run;
}

std::string pageFrom(const MadeUpRun &run, bool throughItsLog)
{
    std::ostringstream messages;
    ReportErrors errors(messages);
    ReportFileInMemory page(errors);
    HtmlReport report(page);
    if (throughItsLog) {
        ReportFileInMemory log(errors);
        JsonLinesReport logReport(log);
        run.tell(logReport);
        RunLogReplay replay(report);
        std::istringstream lines(log.text);
        for (std::string line; std::getline(lines, line);)
            replay.line(line);
        EXPECT_TRUE(replay.ended());
    } else {
        run.tell(report);
    }
    EXPECT_FALSE(errors.any()) << messages.str();
    return std::regex_replace(page.text, std::regex("<p id=\"written\">.*</p>"), "");
}

TEST(HtmlReplayReasonsTest, PageFromTheLogListsTheReasonsAsTheRunsPage)
{
    const MadeUpRun run = triedAgain();
    const std::string told = pageFrom(run, false);
    EXPECT_EQ(pageFrom(run, true), told);

    // Its second attempt's reasons, of which the step line kept ten.
    // In the order each text first came: exchange 1's d1, then its status.
    std::string d1;
    for (int index = 2; index <= 15; ++index)
        d1 += "<li>d1 " + std::to_string(40 + index) + " is above its max 30: exchange "
              + std::to_string(index) + "</li>";
    const std::string reasons =
        "<ul><li>d1 41 is above its max 30: exchange 1</li><li>" + Alarm
        + ": exchanges 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 30 more (40)</li>" + d1
        + "<li>other reasons: "
          "exchanges 16, 17, 18, 19, 20 (5)</li></ul><p class=\"attempts\">attempt 2 of 2; "
          "before it:</p><ul><li>attempt 1: FAIL, exchange 2: d1 31 is above its max 30</li></ul>";
    EXPECT_NE(told.find("<td>" + reasons + "</td>"), std::string::npos) << told;
}

} // namespace
