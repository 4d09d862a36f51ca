/*
 * Words the answers to Ctrl+C and bounds the time the cleanup after it may take. cleanupAhead
 * walks the remaining steps, carrying the line parameters from one to the next, and
 * interruptNotices puts its step count and bound into the text. Each notice joins what becomes of
 * the call in progress with what follows it, chosen by the kind of call and whether a session is
 * open. knownLineAfter works out which line parameters hold once an exchange is over.
 */
#include "InterruptNotice.h"

#include "CallLimits.h"

#include <algorithm>

namespace {

// A send waits for its reply up to the timeout, once and once more for each
// repetition.
std::string longestSend(const std::optional<LineParameters> &line)
{
    // Without line parameters there is no number to give, so the formula itself is shown.
    if (!line)
        return "timeout × (1 + repetitions) of the line parameters";
    return std::to_string(promisedMilliseconds(*line)) + " ms (timeout " + std::to_string(line->timeout) + " ms × (1 + "
           + std::to_string(line->repetitions) + " repetitions))";
}

// "the send in progress finishes first, in at most 3000 ms (...)".
std::string inProgress(Call call, const std::optional<LineParameters> &line)
{
    if (call == Call::Wait)
        return "the wait ends now";
    if (call == Call::Send)
        return "the send in progress finishes first, in at most " + longestSend(line);
    return std::string("the ") + callName(call) + " in progress finishes first";
}

// ", then the session is closed with Done": what follows the call in
// progress where no cleanup does.
std::string whatFollows(Call call, bool sessionOpen)
{
    // Tested before the open session: Done closes that session itself, and the next case would
    // announce a second Done.
    if (call == Call::Done)
        return " and closes the session; then the run ends";
    if (sessionOpen)
        return ", then the session is closed with Done";
    // Reached only with no session open before the call, so one can be left to close only if this
    // Init opens it.
    if (call == Call::Init)
        return ", then a session it opens is closed with Done";
    return ", then the run ends";
}

// "2 steps".
std::string stepsText(const CleanupAhead &cleanup)
{
    return std::to_string(cleanup.steps) + (cleanup.steps == 1 ? " step" : " steps");
}

// ", in at most 8.5 s".
std::string longestText(const CleanupAhead &cleanup)
{
    if (!cleanup.longest)
        return ", in a time set by the line parameters its getconfig reads";
    // Rounded up: it is a bound.
    const auto tenths = (cleanup.longest->count() + 99) / 100;
    // For 8401 ms the tenths are 85, shown as 8.5 s.
    return ", in at most " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

// How long a call may take after an interrupt: the limit it is given then.
std::chrono::milliseconds limitAfterInterrupt(const std::optional<LineParameters> &line,
                                              std::optional<std::chrono::milliseconds> asked)
{
    // An asked limit still counts where it is the shorter one. With no line known, 10 s asked
    // gives 10 s, but 60 s asked gives the 30 s of LimitWithoutLine.
    const CallLimit limit = callLimit(line, asked);
    return std::min(limit.normal, limit.afterInterrupt);
}

constexpr std::string_view Interrupted = "morv2744-run: interrupted; ";
constexpr std::string_view InterruptedAgain = "morv2744-run: interrupted again; ";
constexpr std::string_view CleanupThenDone = ", and a session left open is closed with Done";
constexpr std::string_view AgainEndsCleanup =
    "; Ctrl+C again ends the cleanup after the call in progress\n";

} // namespace

CleanupAhead cleanupAhead(std::span<const Step> steps, const std::optional<LineParameters> &line,
                          std::optional<std::chrono::milliseconds> asked)
{
    CleanupAhead ahead;
    ahead.steps = steps.size();
    std::chrono::milliseconds longest{0};
    std::optional<LineParameters> known = line;
    bool lineRead = false;
    for (const Step &step : steps) {
        // A setconfig refused leaves the line as it was: the longer of both.
        const auto limit = step.call == Call::SetConfig
                               ? std::max(limitAfterInterrupt(known, asked),
                                          limitAfterInterrupt(step.parameters, asked))
                               : limitAfterInterrupt(known, asked);
        // A wait adds its own length and no call limit. Intervals lie only between sends: three
        // sends with a limit of 8000 ms and an interval of 500 ms add 24000 + 1000 ms.
        if (step.call == Call::Wait)
            longest += step.wait;
        else if (step.call == Call::Send)
            longest += limit * int64_t(step.count) + step.interval * int64_t(step.count - 1);
        else
            longest += limit;
        // Changed only after this step's own limit is reckoned, since the new state holds for the
        // steps after it. After an Init they fall back to LimitWithoutLine, unless a limit was
        // asked for, until a setconfig names a line again.
        if (step.call == Call::Init)
            known.reset();
        if (step.call == Call::SetConfig)
            known = step.parameters;
        // Its answer may promise any time; only an asked limit bounds it.
        lineRead = lineRead || (step.call == Call::GetConfig && !asked);
    }
    // Left empty otherwise, which longestText takes as the sign to name the getconfig instead of a
    // time.
    if (!lineRead)
        ahead.longest = longest;
    return ahead;
}

InterruptNotices interruptNotices(Call call, const std::optional<LineParameters> &line,
                                  bool sessionOpen, const CleanupAhead &cleanup, bool inCleanup)
{
    const std::string now = inProgress(call, line);
    // The step count here takes in the call in progress, hence "from this one"; in the last return
    // the cleanup comes wholly after that call.
    if (inCleanup)
        return {std::string(Interrupted) + "the cleanup goes on with its " + stepsText(cleanup)
                    + " from this one" + longestText(cleanup) + std::string(CleanupThenDone)
                    + std::string(AgainEndsCleanup),
                std::string(InterruptedAgain) + "the cleanup ends: " + now
                    + whatFollows(call, sessionOpen) + "\n"};
    // No cleanup is left for a second Ctrl+C to end, so both answers are the same.
    if (cleanup.steps == 0) {
        const std::string notice = interruptNotice(call, line, sessionOpen);
        return {notice, notice};
    }
    return {std::string(Interrupted) + now + ", then the cleanup's " + stepsText(cleanup) + " run"
                + longestText(cleanup) + std::string(CleanupThenDone)
                + std::string(AgainEndsCleanup),
            std::string(InterruptedAgain) + now + whatFollows(call, sessionOpen)
                + "; the cleanup is left out\n"};
}

std::string interruptNotice(Call call, const std::optional<LineParameters> &line,
                            bool sessionOpen)
{
    return std::string(Interrupted) + inProgress(call, line) + whatFollows(call, sessionOpen)
           + "\n";
}

std::optional<LineParameters> knownLineAfter(const Exchange &exchange,
                                             const std::optional<LineParameters> &known)
{
    if (exchange.call == Call::Init)
        return std::nullopt;
    // With any other code the line known before stays in force, so a refused setconfig changes
    // nothing.
    if ((exchange.call == Call::SetConfig || exchange.call == Call::GetConfig)
        && exchange.code == 0)
        return exchange.parameters;
    return known;
}
