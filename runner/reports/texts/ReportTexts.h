#pragma once

#include "RunResults.h"
#include "Sequence.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What the reports say alike, written once. Each report keeps the words its
// readers know (scripts, CI servers, people); the rules behind them are
// these.

// A step's or a run's duration as every report gives it: to the
// millisecond, cut rather than rounded, so that durations shown beside each
// other add up as shown.
std::chrono::milliseconds shownDuration(std::chrono::nanoseconds duration);
// "12.345": the shown duration in seconds.
std::string secondsText(std::chrono::nanoseconds duration);
// 12.345: the same, for a report that writes numbers.
double secondsNumber(std::chrono::nanoseconds duration);

// "waited 57 of 200 ms": what a wait that a stop request ended waited, in
// whole milliseconds cut, of its time.
std::string waitedText(std::chrono::nanoseconds waited, const Step &step);

// "1 exchange", "25 exchanges": a count of WORD, in the plural but for one.
std::string plural(uint64_t count, std::string_view word);

// "and 3 more": the reasons a step counted beyond those it kept.
std::string moreReasonsText(uint64_t more);

// "24 other codes", "at least 4096 other codes": the codes of failed
// exchanges beyond those a run keeps one by one, as one entry.
std::string otherCodesText(uint64_t codes, bool atLeast);

// A step is named by its number and its call, and by its name where it has
// one, in the form each report's readers know.
//
// "send "meter answers"", or "send": beside the step's number on the
// terminal.
std::string callAndName(const Step &step);
// "setup ", "cleanup ", or nothing for a main step: before a step's number
// where it stands alone.
std::string partPrefix(const Step &step);
// "step 3 send": while the step runs, on the terminal's progress line.
std::string stepAndCall(std::size_t index, const Step &step);
// "step 3 send "meter answers"", or "step 3 send": in a sentence, as the
// summary's first failure names its step; "setup step 1 init" for a step
// of the setup, and so for the cleanup's, in these as in the rest.
std::string stepLabel(std::size_t index, const Step &step);
// "3 send: meter answers", or "3 send": a JUnit test case, by whose name a
// CI server follows the step from run to run; "setup 1 init".
std::string testCaseName(std::size_t index, const Step &step);
// "attempt 1 of 3, tried again", "attempt 2 of 3": which run of a step
// with retries a result is.
std::string attemptText(const StepResult &result);
// "step 4 to cleanup step 9 not run: the device library failed".
std::string notRunText(const NotRunSteps &steps, const Sequence &sequence);
// "Step 3 “meter answers”", or "Step 3 (send)": the HTML report's headings
// and plot titles; "Cleanup step 9 (done)".
std::string stepHeading(std::size_t index, const Step &step);

// The Done that closes a session left open at the end of the run, where a
// report names it beside the steps: "the closing Done" in a sentence (the
// summary's first failure), "end: closing Done" as a JUnit test case.
std::string closingDoneLabel();
std::string closingDoneTestCaseName();
