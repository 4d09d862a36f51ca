#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace standin {

// Cells 0 to 7 of a message as the tool fills them.
struct Request {
    uint32_t address = 0;
    uint32_t function = 0;
    uint32_t peripheral = 0;
    uint32_t command = 0;
    std::array<uint32_t, 4> data{};
};

struct Reply {
    std::array<uint32_t, 4> data{};
    uint32_t statusRegister = 0;
};

// The devices on the simulated line, one per fixed address. They answer
// whatever function, peripheral and command they are asked; only the address
// picks the device, compared as the full 32-bit value.
class SimulatedDevices {
public:
    // The reply of the device at the request's address; nothing when no
    // device listens there.
    std::optional<Reply> answer(const Request &request);

private:
    Reply nextStatusCycle();

    uint32_t cyclingStatusBit_ = 0;
};

} // namespace standin
