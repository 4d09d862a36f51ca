#include "SimulatedDevices.h"

namespace standin {
namespace {

constexpr uint32_t echoAddress = 1;
constexpr uint32_t meterAddress = 2;
constexpr uint32_t statusCycleAddress = 3;

// Bit 0: ready. Bit 1: the measurement is valid.
constexpr uint32_t echoStatus = 0x01;
constexpr uint32_t meterStatus = 0x03;

// 123.45 packed: mantissa 12345 = 0x003039 in D1..D3, two decimal places in D4.
constexpr std::array<uint32_t, 4> meterReading{0x39, 0x30, 0x00, 2};
// "OK! " as character codes.
constexpr std::array<uint32_t, 4> okText{'O', 'K', '!', ' '};

constexpr uint32_t statusBitCount = 8;

} // namespace

std::optional<Reply> SimulatedDevices::answer(const Request &request)
{
    switch (request.address) {
    case echoAddress:
        return Reply{request.data, echoStatus};
    case meterAddress:
        return Reply{meterReading, meterStatus};
    case statusCycleAddress:
        return nextStatusCycle();
    default:
        return std::nullopt;
    }
}

// The single set bit walks from bit 0 to bit 7 and starts over, so every
// exchange shows a different status register.
Reply SimulatedDevices::nextStatusCycle()
{
    const Reply reply{okText, uint32_t{1} << cyclingStatusBit_};
    cyclingStatusBit_ = (cyclingStatusBit_ + 1) % statusBitCount;
    return reply;
}

} // namespace standin
