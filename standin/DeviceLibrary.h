#pragma once

#include "LineParameters.h"
#include "SimulatedDevices.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>

namespace standin {

// What one send decided: the reply, if a device answered, and how long the
// line is busy before the caller may hand it back.
struct Exchange {
    std::optional<Reply> reply;
    std::chrono::microseconds lineTime{};
};

// The library's one session and its line. Every call states which session it
// means by handle; a handle other than the open session's is refused, so a
// handle kept from an earlier session cannot touch the current one.
class DeviceLibrary {
public:
    // Success with the new handle, or SessionAlreadyOpen.
    uint32_t open(uint32_t &handle);
    uint32_t setLineParameters(uint32_t handle, const LineParameters &line);
    // Fills `line` only for the open session's handle.
    uint32_t getLineParameters(uint32_t handle, LineParameters &line);
    // Nothing for a wrong handle: then no device is asked.
    std::optional<Exchange> exchange(uint32_t handle, const Request &request);
    // Sets `handle` to 0 once the session it names is closed.
    uint32_t close(uint32_t &handle);

private:
    struct Session {
        uint32_t handle = 0;
        LineParameters line;
        SimulatedDevices devices;
    };

    Session *sessionWith(uint32_t handle);
    uint32_t issueHandle();

    std::mutex mutex_;
    std::optional<Session> session_;
    uint32_t nextHandle_ = 0x2744;
};

} // namespace standin
