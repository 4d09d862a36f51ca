// The seven exported functions: they check the caller's pointers, move values
// between the caller's cells and the simulated library, and pass the line
// time. The line time passes outside the library's lock, so Version and Error
// answer at once while a send waits.
#include "Morv2744.h"

#include "CodeTexts.h"
#include "DeviceLibrary.h"
#include "StandinCodes.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>
#include <thread>

using namespace standin;

namespace {

constexpr uint32_t versionHundredths = 100;

DeviceLibrary library;

Request requestFrom(const uint32_t *tx)
{
    return Request{tx[0], tx[1], tx[2], tx[3], {tx[4], tx[5], tx[6], tx[7]}};
}

// A silent address leaves zero data and a zero status register, so nothing
// from an earlier reply stays on show.
void writeReply(const std::optional<Reply> &reply, uint32_t *rx, uint32_t *statusRegister,
                uint32_t *rxStatus)
{
    const Reply received = reply.value_or(Reply{});
    std::copy(received.data.begin(), received.data.end(), rx);
    *statusRegister = received.statusRegister;
    *rxStatus = reply ? ReplyReceived : NoReply;
}

// Keeps the caller for the whole time the frames take on the line. MinGW's
// sleep_for sleeps whole milliseconds, rounded down, so it may wake early and
// sleep again.
void occupyLine(std::chrono::microseconds lineTime)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point lineFree = Clock::now() + lineTime;
    for (Clock::time_point now = Clock::now(); now < lineFree; now = Clock::now())
        std::this_thread::sleep_for(lineFree - now);
}

void writeText(std::string_view text, uint32_t *cells)
{
    for (const char byte : text)
        *cells++ = static_cast<unsigned char>(byte);
    *cells = 0;
}

} // namespace

uint32_t MORV2744_CALL MORV2744_Version(uint32_t *version)
{
    if (!version)
        return NullPointer;
    *version = versionHundredths;
    return Success;
}

uint32_t MORV2744_CALL MORV2744_Init(uint32_t *handle)
{
    if (!handle)
        return NullPointer;
    return library.open(*handle);
}

uint32_t MORV2744_CALL MORV2744_SetConfig(uint32_t handle, uint32_t baud, uint32_t timeout,
                                          uint32_t retries)
{
    return library.setLineParameters(handle, LineParameters{baud, timeout, retries});
}

uint32_t MORV2744_CALL MORV2744_GetConfig(uint32_t handle, uint32_t *baud, uint32_t *timeout,
                                          uint32_t *retries)
{
    if (!baud || !timeout || !retries)
        return NullPointer;
    LineParameters line;
    const uint32_t code = library.getLineParameters(handle, line);
    if (code != Success)
        return code;
    *baud = line.baud;
    *timeout = line.timeoutMs;
    *retries = line.repetitions;
    return Success;
}

uint32_t MORV2744_CALL MORV2744_Send(uint32_t handle, uint32_t *tx, uint32_t *rx,
                                     uint32_t *status_register, uint32_t *rx_status)
{
    if (!tx || !rx || !status_register || !rx_status)
        return NullPointer;
    const std::optional<Exchange> exchange = library.exchange(handle, requestFrom(tx));
    if (!exchange)
        return SendWrongHandle;
    occupyLine(exchange->lineTime);
    writeReply(exchange->reply, rx, status_register, rx_status);
    return exchange->reply ? Success : SendNoReply;
}

uint32_t MORV2744_CALL MORV2744_Done(uint32_t *handle)
{
    if (!handle)
        return NullPointer;
    return library.close(*handle);
}

uint32_t MORV2744_CALL MORV2744_Error(uint32_t code, uint32_t *text)
{
    if (!text)
        return NullPointer;
    writeText(codeText(code), text);
    return Success;
}
