#pragma once

#include "CallTimes.h"
#include "Exchange.h"
#include "FailuresByCode.h"
#include "LibraryExchange.h"
#include "MeasurementResult.h"
#include "Sequence.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Error: the device library failed (LibraryFailure), so the run could not
// go on; neither the unit nor the sequence is known to be at fault.
enum class Verdict { Pass, Fail, Interrupted, Error };

// "pass", "fail", "interrupted", "error": in the machine's reports.
const char *verdictName(Verdict verdict);
// "PASS", "FAIL", "INTERRUPTED", "ERROR": for a person.
const char *verdictWord(Verdict verdict);
// The verdict of a machine's NAME; none for a name no verdict has.
std::optional<Verdict> verdictNamed(std::string_view name);

struct StepResult
{
    std::size_t index = 0;          // 1-based
    const Step *step = nullptr;
    // Which run of the step this is, from 1, and whether it is its last:
    // a failed attempt with retries left is followed by another.
    uint64_t attempt = 1;
    bool lastAttempt = true;
    Verdict verdict = Verdict::Pass;
    uint64_t exchanges = 0;
    uint64_t failed = 0;
    // A send's exchanges it did not make: it could no longer pass and was to
    // stop the run, it was interrupted, or the library failed.
    uint64_t notMade = 0;
    // The first reasons of the failed exchanges ("exchange 17: ..."), and
    // how many more there were.
    std::vector<std::string> reasons;
    uint64_t moreReasons = 0;
    CallTimes callTimes;
    uint64_t missedBeats = 0;
    std::chrono::nanoseconds duration{0};
    // What a wait step waited: its time, or less when a stop request ended it.
    std::chrono::nanoseconds waited{0};
    // Each of its measurements, in the keys' order.
    std::vector<MeasurementResult> measurements;
};

// Steps one after another that the run did not run, and why: "setup step 1
// failed", "interrupted".
struct NotRunSteps
{
    std::size_t first = 0;   // 1-based
    std::size_t count = 0;
    std::string reason;
};

struct RunSummary
{
    std::string name;
    Verdict verdict = Verdict::Pass;
    std::size_t steps = 0;
    std::size_t passed = 0;
    std::size_t failed = 0;
    std::size_t notRun = 0;
    // Of those passed, the steps that failed at first and passed on a retry.
    std::size_t passedOnRetry = 0;
    // The same by reason, in the steps' order; they add up to notRun.
    std::vector<NotRunSteps> notRunSteps;
    uint64_t exchanges = 0;
    uint64_t failedExchanges = 0;
    // The failed exchanges apart: by the code, where it was not the one
    // expected, and those whose code was as expected but missed a limit.
    FailuresByCode failuresByCode;
    uint64_t failedOnLimits = 0;
    CallTimes callTimes;
    // The same apart by the kind of call, for those that were made: a slow
    // Init must not pass for slow sends. In the call kinds' order.
    std::map<Call, CallTimes> callTimesByCall;
    uint64_t missedBeats = 0;
    std::chrono::nanoseconds duration{0};
    // The Done that closes a session left open at the end of the run.
    std::optional<LibraryExchange> closingDone;
    // What became of the device library when it failed (LibraryFailure's
    // text), in a step's exchange or in the closing Done: the run made no
    // call after it.
    std::optional<std::string> libraryFailure;
    // Of a report made from a log that breaks off before the run's summary:
    // what the log ends after ("exchange 181,403 of step 4"). The run's end
    // is not known: the figures are those of the lines the log holds.
    std::optional<std::string> logEndsAfter;
};

// Counts an attempt of a step in the run's exchanges, call times and
// missed beats: every attempt's, the earlier ones' too.
void addAttempt(RunSummary &summary, const StepResult &result);
// Counts the step whose last attempt RESULT is among those passed or failed.
void addStepVerdict(RunSummary &summary, const StepResult &result);
// Counts EXCHANGE, where it failed with a code its step's EXPECT does not
// expect, by that code, and where it failed with one it expects, as one
// that missed a limit. An unfinished exchange has no code and missed no
// limit.
void countFailure(RunSummary &summary, const Expectations &expect, const Exchange &exchange);

// Why step INDEX (1-based) of the run was not run; none for a step it ran.
std::optional<std::string> notRunReason(const RunSummary &summary, std::size_t index);
// Counts step INDEX among those not run, for REASON.
void addNotRun(RunSummary &summary, std::size_t index, const std::string &reason);
