/*
 * Sends messages to the simulated devices and checks the reply data, the status values and the
 * time taken. message() builds the cells to send, and send() makes the call and gathers all
 * outputs in a SendResult. Outputs are prefilled with a marker, so a test can tell a written zero
 * from a cell left alone. The session comes from the OpenSession fixture, and tests that measure
 * time set the line first.
 */
#include "OpenSession.h"

#include "TCellBuffer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ostream>
#include <vector>

using namespace standin;

namespace {

using Data = std::array<uint32_t, 4>;

constexpr uint32_t unwritten = 0xA5A5A5A5;

struct SendResult {
    uint32_t code = unwritten;
    TCellBuffer rx{};
    uint32_t statusRegister = unwritten;
    uint32_t rxStatus = unwritten;

    Data data() const { return {rx[0], rx[1], rx[2], rx[3]}; }
};

// The four data values go to cells 4 to 7 of the message, whereas a reply carries its data in
// cells 0 to 3.
TCellBuffer message(uint32_t address, const Data &data = {})
{
    return {address, 200, 0, 0, data[0], data[1], data[2], data[3]};
}

// TX is taken by value, so the caller's buffer stays as it was whatever the call does to the cells
// it gets.
SendResult send(uint32_t handle, TCellBuffer tx)
{
    SendResult result;
    result.rx.fill(unwritten);
    result.code = MORV2744_Send(handle, tx.data(), result.rx.data(), &result.statusRegister,
                                &result.rxStatus);
    return result;
}

struct DeviceCase {
    uint32_t address;
    Data sent;
    Data expectedReply;
};

std::ostream &operator<<(std::ostream &out, const DeviceCase &deviceCase)
{
    return out << "address " << deviceCase.address;
}

class DeviceReply : public OpenSession, public ::testing::WithParamInterface<DeviceCase> {};

class SilentAddress : public OpenSession, public ::testing::WithParamInterface<uint32_t> {};

constexpr uint32_t largest = 4294967295u;
constexpr Data okText{'O', 'K', '!', ' '};

} // namespace

TEST_P(DeviceReply, AnswersWithItsDataInTheFirstFourCellsOnly)
{
    const DeviceCase &deviceCase = GetParam();
    const SendResult result = send(handle, message(deviceCase.address, deviceCase.sent));

    EXPECT_EQ(result.code, Success);
    EXPECT_EQ(result.rxStatus, ReplyReceived);
    EXPECT_EQ(result.data(), deviceCase.expectedReply);
    // From cell 4 on the marker must survive; the first overwritten cell ends the test.
    for (size_t cell = 4; cell < result.rx.size(); ++cell)
        ASSERT_EQ(result.rx[cell], unwritten) << "cell " << cell;
}

// Address 1 returns what it was sent, with values above 255 uncut. Addresses 2 and 3 answer with
// fixed data whatever they are sent.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceReply, ::testing::Values(
    DeviceCase{1, {0, 0, 0, 0}, {0, 0, 0, 0}},
    DeviceCase{1, {1, 2, 3, 4}, {1, 2, 3, 4}},
    DeviceCase{1, {largest, 256, 65536, 7}, {largest, 256, 65536, 7}},
    DeviceCase{2, {9, 9, 9, 9}, {57, 48, 0, 2}},
    DeviceCase{3, {9, 9, 9, 9}, okText}));

TEST_F(OpenSession, EchoAndMeterShowFixedStatusRegisters)
{
    EXPECT_EQ(send(handle, message(1)).statusRegister, 0x01u);
    EXPECT_EQ(send(handle, message(2)).statusRegister, 0x03u);
}

TEST_F(OpenSession, CyclingDeviceChangesItsStatusRegisterAtEveryExchange)
{
    std::vector<uint32_t> statuses;
    for (int exchange = 0; exchange < 9; ++exchange)
        statuses.push_back(send(handle, message(3)).statusRegister);
    // Neighbouring values must differ, while a value may come back later, as a cycle's values do.
    for (size_t i = 1; i < statuses.size(); ++i)
        EXPECT_NE(statuses[i], statuses[i - 1]) << "exchange " << i;

    ASSERT_EQ(MORV2744_Done(&handle), Success);
    ASSERT_EQ(MORV2744_Init(&handle), Success);
    EXPECT_EQ(send(handle, message(3)).statusRegister, statuses.front())
        << "a new session starts the cycle again";
}

TEST_P(SilentAddress, AnswersNoReplyWithZeroData)
{
    // The shortest wait the line allows: one sending with a timeout of 1 ms.
    ASSERT_EQ(MORV2744_SetConfig(handle, 115200, 1, 0), Success);
    const SendResult result = send(handle, message(GetParam(), {1, 2, 3, 4}));

    EXPECT_EQ(result.code, SendNoReply);
    EXPECT_EQ(result.rxStatus, NoReply);
    // The zeros are written by the call, since the cells held the marker before; cell 4, checked
    // below, still holds it.
    EXPECT_EQ(result.data(), (Data{0, 0, 0, 0}));
    EXPECT_EQ(result.statusRegister, 0u);
    EXPECT_EQ(result.rx[4], unwritten);
}

// 257 and 258 share their low byte with a device address: the whole value counts.
INSTANTIATE_TEST_SUITE_P(Addresses, SilentAddress,
                         ::testing::Values(0u, 4u, 200u, 257u, 258u, largest));

TEST_F(OpenSession, SilentAddressWaitsTheTimeoutForEverySending)
{
    ASSERT_EQ(MORV2744_SetConfig(handle, 9600, 10, 2), Success);
    const auto start = std::chrono::steady_clock::now();
    send(handle, message(9));
    // 10 ms for the first sending and for each of 2 repetitions makes 30 ms. There is no upper
    // limit, because a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

TEST_F(OpenSession, AnsweredExchangeTakesTheFramesTimeOnTheLine)
{
    ASSERT_EQ(MORV2744_SetConfig(handle, 9600, 15, 2), Success);
    const auto start = std::chrono::steady_clock::now();
    send(handle, message(1));
    // Two frames of 10 bytes at 11 bits each: 220 bits, a little under 23 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::microseconds(22'900));
}

TEST_F(OpenSession, CellsPastTheMessageAreNotRead)
{
    TCellBuffer tx = message(1, {5, 6, 7, 8});
    // The message ends with cell 7. The marker behind it must not disturb the echoed data.
    std::fill(tx.begin() + 8, tx.end(), unwritten);
    EXPECT_EQ(send(handle, tx).data(), (Data{5, 6, 7, 8}));
}
