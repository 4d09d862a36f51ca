#include "InterruptNotice.h"

#include "CallLimits.h"

namespace {

// A send waits for its reply up to the timeout, once and once more for each
// repetition.
std::string longestSend(const std::optional<LineParameters> &line)
{
    if (!line)
        return "timeout × (1 + repetitions) of the line parameters";
    return std::to_string(promisedMilliseconds(*line)) + " ms (timeout " + std::to_string(line->timeout) + " ms × (1 + "
           + std::to_string(line->repetitions) + " repetitions))";
}

} // namespace

std::string interruptNotice(Call call, const std::optional<LineParameters> &line,
                            bool sessionOpen)
{
    std::string notice = "morv2744-run: interrupted; ";
    if (call == Call::Wait)
        notice += "the wait ends now";
    else if (call == Call::Send)
        notice += "the send in progress finishes first, in at most " + longestSend(line);
    else
        notice += std::string("the ") + callName(call) + " in progress finishes first";
    if (call == Call::Done)
        notice += " and closes the session; then the run ends";
    else if (sessionOpen)
        notice += ", then the session is closed with Done";
    else if (call == Call::Init)
        notice += ", then a session it opens is closed with Done";
    else
        notice += ", then the run ends";
    return notice + '\n';
}

std::optional<LineParameters> knownLineAfter(const Exchange &exchange,
                                             const std::optional<LineParameters> &known)
{
    if (exchange.call == Call::Init)
        return std::nullopt;
    if ((exchange.call == Call::SetConfig || exchange.call == Call::GetConfig)
        && exchange.code == 0)
        return exchange.parameters;
    return known;
}
