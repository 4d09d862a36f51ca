/*
 * Checks line parameters against a fixed list of baud rates and two numeric ranges.
 */
#include "LineParameters.h"

#include "StandinCodes.h"

#include <algorithm>
#include <array>

namespace standin {
namespace {

constexpr std::array supportedBauds{1200u, 2400u, 4800u, 9600u, 19200u, 38400u, 57600u, 115200u};
constexpr uint32_t shortestTimeoutMs = 1;
constexpr uint32_t longestTimeoutMs = 65535;
constexpr uint32_t mostRepetitions = 15;

} // namespace

uint32_t checkLineParameters(const LineParameters &line)
{
    // No listed rate is zero, so answeredExchangeTime can divide by a baud that passed here.
    if (std::ranges::find(supportedBauds, line.baud) == supportedBauds.end())
        return BaudUnsupported;
    if (line.timeoutMs < shortestTimeoutMs || line.timeoutMs > longestTimeoutMs)
        return TimeoutOutOfRange;
    // No lower bound is needed: the value is unsigned, and 0 means a single sending.
    if (line.repetitions > mostRepetitions)
        return RepetitionsOutOfRange;
    return Success;
}

} // namespace standin
