/*
 * Turns line parameters into call limits: the promised wait, capped, plus a margin, unless a limit
 * was asked for.
 */
#include "CallLimits.h"

#include <algorithm>

uint64_t promisedMilliseconds(const LineParameters &line)
{
    return uint64_t(line.timeout) * (1 + uint64_t(line.repetitions));
}

CallLimit callLimit(const std::optional<LineParameters> &line,
                    std::optional<std::chrono::milliseconds> asked)
{
    // The margin is taken off the cap first, so that promise plus margin never exceeds
    // LongestLimit.
    const uint64_t longestPromise =
        uint64_t((LongestLimit - LimitBeyondPromise).count());
    const std::chrono::milliseconds byDefault =
        line ? std::chrono::milliseconds(std::min(promisedMilliseconds(*line), longestPromise))
                   + LimitBeyondPromise
             : LimitWithoutLine;
    return {asked.value_or(byDefault), byDefault};
}
