// A run whose device library failed, in its JSON Lines log and back: the
// unfinished exchange and closing Done come back unfinished, with what they
// passed and the failure, and a line that gives a failure without its
// missing code, or a missing code without its failure, is refused.
#include "JsonLinesFormat.h"
#include "RunLogFixture.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <regex>

namespace {

using json = nlohmann::json;

// This one text is both the unfinished exchange's failure and the run's, so the tests can compare
// each field that comes back with it.
constexpr const char *Hang = "the device library did not return from Send within 5045 ms";

// The tests make a log in one of two ways: failedRun builds its lines directly with JsonLines, or
// the fixture's report writes them as a run would. They then hand the lines to replayed, which
// returns the refusal's message, or "" when it accepted them, and check what arrived in told.
class LibraryFailureLog : public RunLogTest
{
protected:
    void SetUp() override
    {
        // Steps are counted from 1 in exchanges and results, so step 2 in the lines below is
        // sequence.steps[1], the send.
        sequence.steps.resize(2);
        sequence.steps[0].call = Call::SetConfig;
        sequence.steps[1].call = Call::Send;
        sequence.steps[1].count = 5;
    }

    // LINE without its LF.
    static std::string withoutLineEnd(std::string_view line)
    {
        // Cuts the last character whatever it is, so a line must come in with its LF still on. The
        // result is a copy that does not depend on the view passed in.
        return std::string(line.substr(0, line.size() - 1));
    }

    // A send in step 2 that the library did not complete.
    Exchange unfinishedSend() const
    {
        Exchange exchange;
        exchange.entry = LibraryCall::Send;
        exchange.step = 2;
        // The fourth of the step's five sends: an index within the step's count.
        exchange.index = 4;
        exchange.call = Call::Send;
        exchange.handle = 10052;
        exchange.sent = {2, 200, 0, 0, 1, 2, 3, 4};
        exchange.callTime = std::chrono::milliseconds(5045);
        leaveUnfinished(exchange, Hang);
        exchange.failures = {Hang};
        return exchange;
    }

    // The log of a run that failed in a step's send, or in its closing Done.
    std::vector<std::string> failedRun(bool inClosingDone) const
    {
        // The lines stand in a run's order: the run line, then the exchange and step lines, then
        // the summary. A failure in the closing Done adds no line of its own, so that log has only
        // two lines and the Done lies inside the summary.
        JsonLineWriter writer;
        std::vector<std::string> lines{withoutLineEnd(JsonLines::runLine(writer, sequence, {}))};
        RunSummary summary;
        summary.verdict = Verdict::Error;
        summary.libraryFailure = Hang;
        if (inClosingDone) {
            LibraryExchange done;
            done.entry = LibraryCall::Done;
            // No text is asked for a Done that brought no code.
            done.codeTextAsked = false;
            done.handle = 10052;
            leaveUnfinished(done, Hang);
            summary.closingDone = done;
        } else {
            lines.push_back(withoutLineEnd(
                JsonLines::exchangeLine(writer, sequence.steps[1], unfinishedSend())));
            StepResult result;
            result.index = 2;
            // A pointer into the fixture's sequence, so its steps must not be resized before
            // stepLine has used the result.
            result.step = &sequence.steps[1];
            result.verdict = Verdict::Error;
            lines.push_back(withoutLineEnd(JsonLines::stepLine(writer, result)));
        }
        lines.push_back(withoutLineEnd(JsonLines::summaryLine(writer, sequence, summary)));
        return lines;
    }

    Sequence sequence;
};

TEST_F(LibraryFailureLog, UnfinishedExchangeComesBackUnfinishedWithWhatItPassed)
{
    const std::vector<std::string> lines = failedRun(false);
    // Asserted rather than expected, because told.exchanges[0] below exists only if the log was
    // accepted.
    ASSERT_EQ(replayed(lines), "");
    ASSERT_EQ(told.exchanges.size(), 1u);
    const Exchange &back = told.exchanges[0];
    EXPECT_EQ(back.libraryFailure, Hang);
    EXPECT_FALSE(back.replyWritten);
    EXPECT_EQ(back.sent, unfinishedSend().sent);
    EXPECT_EQ(back.handle, 10052u);
    EXPECT_EQ(back.callTime, std::chrono::milliseconds(5045));
    EXPECT_EQ(back.failures, std::vector<std::string>{Hang});
    ASSERT_EQ(told.steps.size(), 1u);
    EXPECT_EQ(told.steps[0].verdict, Verdict::Error);
    ASSERT_TRUE(told.summary);
    EXPECT_EQ(told.summary->verdict, Verdict::Error);
    EXPECT_EQ(told.summary->libraryFailure, Hang);
    // The failure was in a step's send, and no Done follows a failure, so none may appear when the
    // log is read back.
    EXPECT_FALSE(told.summary->closingDone);
}

TEST_F(LibraryFailureLog, UnfinishedClosingDoneComesBackWithTheRunsFailure)
{
    const std::vector<std::string> lines = failedRun(true);
    // at() throws when the key is missing, so this holds only if the code is written out as null.
    EXPECT_EQ(json::parse(lines.back()).at("closing_done").at("code"), nullptr);
    ASSERT_EQ(replayed(lines), "");
    ASSERT_TRUE(told.summary && told.summary->closingDone);
    EXPECT_EQ(told.summary->closingDone->libraryFailure, Hang);
    EXPECT_EQ(told.summary->closingDone->handle, 10052u);
}

// A run that failed nowhere writes no failure: its lines are those of
// every run before the library could fail.
TEST_F(LibraryFailureLog, FinishedExchangeAndRunHaveNoFailureField)
{
    // Goes through report instead of failedRun, which only builds failed runs. No step is reported
    // as done, so the log has three lines: run, exchange and summary.
    startLog(sequence, {});
    Exchange exchange;
    exchange.step = 1;
    exchange.index = 1;
    exchange.call = Call::SetConfig;
    exchange.entry = LibraryCall::SetConfig;
    report.exchangeDone(sequence.steps[0], exchange);
    report.runDone(RunSummary{});
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    // The key itself must be absent; a null value would not do.
    EXPECT_FALSE(json::parse(lines[1]).contains("library_failure"));
    EXPECT_FALSE(json::parse(lines[2]).contains("library_failure"));
}

// Each row changes one line of a failed run's log: the exchange's (the
// second), or the summary's (the last).
TEST_F(LibraryFailureLog, LineThatDoesNotAddUpIsRefusedSayingWhy)
{
    // Patterns that remove a field take its trailing comma too, so the line stays valid JSON and
    // is refused for its meaning, not its syntax. The last row changes the verdict together with
    // the failure: with "error" left in place, the message would be the one of the row before it.
    const struct
    {
        bool inClosingDone;
        bool summaryLine;
        std::string pattern;
        std::string replacement;
        std::string message;
    } cases[] = {
        {false, false, "\"library_failure\":\"[^\"]*\",", "",
         "\"code\" is null, and \"library_failure\" is missing"},
        {false, false, "\"code\":null", "\"code\":0",
         "\"library_failure\" is for a call without a code: \"code\" must be null"},
        {false, false, "\"library_failure\":\"[^\"]*\"", "\"library_failure\":7",
         "\"library_failure\" must be a string"},
        {false, true, "\"library_failure\":\"[^\"]*\",", "",
         "\"verdict\" error needs the \"library_failure\""},
        {false, true, "\"verdict\":\"error\"", "\"verdict\":\"pass\"",
         "\"library_failure\" is for a run whose verdict is error or interrupted"},
        {true, true, "\"library_failure\":\"[^\"]*\",", "",
         "\"verdict\" error needs the \"library_failure\""},
        {true, true, "\"verdict\":\"error\",\"library_failure\":\"[^\"]*\"",
         "\"verdict\":\"fail\"", "\"closing_done\" has no code, and \"library_failure\" is missing"},
    };
    for (const auto &[inClosingDone, summaryLine, pattern, replacement, message] : cases) {
        SCOPED_TRACE(pattern + " -> " + replacement);
        std::vector<std::string> lines = failedRun(inClosingDone);
        std::string &line = summaryLine ? lines.back() : lines.at(1);
        const std::string changed = std::regex_replace(line, std::regex(pattern), replacement,
                                                       std::regex_constants::format_first_only);
        // Stops at a pattern that no longer matches the written line, before an unchanged log is
        // replayed as if it were a changed one.
        ASSERT_NE(changed, line);
        line = changed;
        // Clears what the previous row's replay left, so the check for a summary below speaks of
        // this row alone. In the rows that change the exchange, the intact summary comes after it
        // and must not be delivered either.
        told = {};
        EXPECT_EQ(replayed(lines), message);
        EXPECT_FALSE(told.summary);
    }
}

// A finished exchange's returned values are null only beside a failure.
TEST_F(LibraryFailureLog, ReturnedValueIsNullOnlyForACallWithoutACode)
{
    // This exchange has a code and empty texts, so its line holds the two empty strings that the
    // loop turns into null one at a time.
    startLog(sequence, {});
    Exchange version;
    version.step = 1;
    version.index = 1;
    version.call = Call::Version;
    version.entry = LibraryCall::Version;
    report.exchangeDone(sequence.steps[0], version);
    std::vector<std::string> lines = log.lines();
    for (const char *value : {"\"code_text\":\"\"", "\"shown_version\":\"\""}) {
        SCOPED_TRACE(value);
        std::string line = lines.at(1);
        // The key keeps its quotes: from "code_text":"" comes "code_text", which serves both in
        // the changed line and in the expected message. If the line did not contain the value,
        // replace would throw on npos.
        const std::string key = std::string(value).substr(0, std::string(value).find(':'));
        line.replace(line.find(value), std::strlen(value), key + ":null");
        told = {};
        EXPECT_EQ(replayed({lines[0], line}), key + " is null only for a call without a code");
        EXPECT_TRUE(told.exchanges.empty());
    }
}

} // namespace
