/*
 * Keeps a run's summary as its steps end, and puts verdicts into words and back. SequenceRun
 * counts each exchange by countFailure, each attempt by addAttempt and the step once by
 * addStepVerdict after its last attempt; a step left out goes to addNotRun instead. Nothing here
 * notices a second call for the same event, which would count it twice.
 */
#include "RunResults.h"

#include "Expectations.h"

namespace {

struct VerdictWords
{
    Verdict verdict;
    const char *name;
    const char *word;
};

// Every report says a verdict with these words.
constexpr VerdictWords Verdicts[] = {
    {Verdict::Pass, "pass", "PASS"},
    {Verdict::Fail, "fail", "FAIL"},
    {Verdict::Interrupted, "interrupted", "INTERRUPTED"},
    {Verdict::Error, "error", "ERROR"},
};

const VerdictWords &wordsOf(Verdict verdict)
{
    for (const VerdictWords &words : Verdicts)
        if (words.verdict == verdict)
            return words;
    return Verdicts[0];
}

} // namespace

const char *verdictName(Verdict verdict)
{
    return wordsOf(verdict).name;
}

const char *verdictWord(Verdict verdict)
{
    return wordsOf(verdict).word;
}

std::optional<Verdict> verdictNamed(std::string_view name)
{
    for (const VerdictWords &words : Verdicts)
        if (name == words.name)
            return words.verdict;
    return std::nullopt;
}

std::optional<std::string> notRunReason(const RunSummary &summary, std::size_t index)
{
    // The first comparison keeps the unsigned subtraction from wrapping: a range with first 4 and
    // count 2 holds steps 4 and 5.
    for (const NotRunSteps &steps : summary.notRunSteps)
        if (index >= steps.first && index - steps.first < steps.count)
            return steps.reason;
    return std::nullopt;
}

void addNotRun(RunSummary &summary, std::size_t index, const std::string &reason)
{
    ++summary.notRun;
    if (!summary.notRunSteps.empty()) {
        NotRunSteps &last = summary.notRunSteps.back();
        // Steps 3 and 4 left out for one reason make one entry, first 3 and count 2; step 6 after
        // them, or another reason, opens a new one.
        if (last.reason == reason && last.first + last.count == index) {
            ++last.count;
            return;
        }
    }
    summary.notRunSteps.push_back({index, 1, reason});
}

void addAttempt(RunSummary &summary, const StepResult &result)
{
    summary.exchanges += result.exchanges;
    summary.failedExchanges += result.failed;
    summary.callTimes.add(result.callTimes);
    // operator[] makes an entry where there is none, so a step without call times must not reach
    // it.
    if (result.callTimes.count() > 0)
        summary.callTimesByCall[result.step->call].add(result.callTimes);
    summary.missedBeats += result.missedBeats;
}

void addStepVerdict(RunSummary &summary, const StepResult &result)
{
    summary.passedOnRetry += result.verdict == Verdict::Pass && result.attempt > 1;
    // An interrupted step or one with an error counts as neither passed nor failed.
    if (result.verdict == Verdict::Pass)
        ++summary.passed;
    else if (result.verdict == Verdict::Fail)
        ++summary.failed;
}

void countFailure(RunSummary &summary, const Expectations &expect, const Exchange &exchange)
{
    if (exchange.passed() || !exchange.finished())
        return;
    if (codeAsExpected(expect, exchange.code))
        ++summary.failedOnLimits;
    else
        summary.failuresByCode.add(exchange.code, exchange.errorText);
}
