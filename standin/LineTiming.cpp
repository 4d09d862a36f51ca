#include "LineTiming.h"

namespace standin {
namespace {

// Address, function, peripheral, command, four data bytes and a two-byte
// checksum; the reply carries as many.
constexpr uint64_t bytesPerFrame = 10;
// Start bit, eight data bits, parity bit, stop bit.
constexpr uint64_t bitsPerByte = 11;
constexpr uint64_t bitsPerExchange = 2 * bytesPerFrame * bitsPerByte;
constexpr uint64_t microsecondsPerSecond = 1'000'000;

} // namespace

std::chrono::microseconds answeredExchangeTime(const LineParameters &line)
{
    const uint64_t bitMicroseconds = bitsPerExchange * microsecondsPerSecond;
    const uint64_t roundedUp = (bitMicroseconds + line.baud - 1) / line.baud;
    return std::chrono::microseconds(roundedUp);
}

std::chrono::milliseconds unansweredExchangeTime(const LineParameters &line)
{
    const uint64_t sendings = 1 + uint64_t{line.repetitions};
    return std::chrono::milliseconds(line.timeoutMs * sendings);
}

} // namespace standin
