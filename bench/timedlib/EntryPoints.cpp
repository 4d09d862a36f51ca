// The seven entry points of the device library, answering at once but for
// the send, which takes the time it was set to.

#include "Morv2744.h"
#include "TimedLibrary.h"

#include <algorithm>
#include <string_view>
#include <thread>

namespace {

constexpr uint32_t BenchHandle = 1;
constexpr std::string_view ErrorText = "bench";

} // namespace

extern "C" {

uint32_t MORV2744_Version(uint32_t *version)
{
    *version = 100;
    return 0;
}

uint32_t MORV2744_Init(uint32_t *handle)
{
    *handle = BenchHandle;
    return 0;
}

uint32_t MORV2744_SetConfig(uint32_t, uint32_t, uint32_t, uint32_t)
{
    return 0;
}

uint32_t MORV2744_GetConfig(uint32_t, uint32_t *baud, uint32_t *timeout, uint32_t *retries)
{
    *baud = 9600;
    *timeout = 15;
    *retries = 2;
    return 0;
}

uint32_t MORV2744_Send(uint32_t, uint32_t *tx, uint32_t *rx, uint32_t *status_register,
                       uint32_t *rx_status)
{
    const auto entered = TimedLibrary::Clock::now();
    std::this_thread::sleep_for(TimedLibrary::sendDuration());
    std::copy_n(tx + 4, 4, rx);
    *status_register = 1;
    *rx_status = 0;
    TimedLibrary::recordSend({entered, TimedLibrary::Clock::now()});
    return 0;
}

uint32_t MORV2744_Done(uint32_t *handle)
{
    *handle = 0;
    return 0;
}

uint32_t MORV2744_Error(uint32_t, uint32_t *text)
{
    const auto end = std::copy(ErrorText.begin(), ErrorText.end(), text);
    *end = 0;
    return 0;
}

} // extern "C"
