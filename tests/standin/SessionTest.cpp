/*
 * Checks how sessions open and close and how the entry points answer wrong handles and null
 * pointers. handleCalls() lists the calls that take a handle, each with the code it owes a wrong
 * one, and expectWrongHandleRefused() runs them all. The library holds one session at a time, so
 * the plain tests close each session they open, while the OpenSession tests leave that to the
 * fixture.
 */
#include "OpenSession.h"

#include "TCellBuffer.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace standin;

namespace {

// Put into outputs before a call that must fail, to show that the call wrote nothing.
constexpr uint32_t untouched = 0xDEADBEEF;

// One entry point called with some handle, and the code it owes a wrong one.
struct HandleCall {
    std::string entryPoint;
    std::function<uint32_t(uint32_t)> call;
    uint32_t wrongHandleCode;
};

// Apart from the handle the arguments are acceptable, so a refusal can only be due to the handle.
// The lambdas also check that the outputs stay unwritten, which means they fit wrong handles only.
std::vector<HandleCall> handleCalls()
{
    return {
        {"SetConfig", [](uint32_t h) { return MORV2744_SetConfig(h, 19200, 100, 3); },
         SetConfigWrongHandle},
        {"GetConfig",
         [](uint32_t h) {
             uint32_t baud = untouched, timeout = untouched, retries = untouched;
             const uint32_t code = MORV2744_GetConfig(h, &baud, &timeout, &retries);
             EXPECT_EQ(baud, untouched);
             EXPECT_EQ(timeout, untouched);
             EXPECT_EQ(retries, untouched);
             return code;
         },
         GetConfigWrongHandle},
        {"Send",
         [](uint32_t h) {
             TCellBuffer tx{1, 200};
             TCellBuffer rx{};
             rx.fill(untouched);
             uint32_t statusRegister = untouched, rxStatus = untouched;
             const uint32_t code =
                 MORV2744_Send(h, tx.data(), rx.data(), &statusRegister, &rxStatus);
             EXPECT_EQ(rx[0], untouched);
             EXPECT_EQ(statusRegister, untouched);
             EXPECT_EQ(rxStatus, untouched);
             return code;
         },
         SendWrongHandle},
        {"Done",
         [](uint32_t h) {
             // Done gets a copy, because it takes the handle by address and sets it to 0 when it
             // succeeds; a refused call must leave it as it was.
             uint32_t kept = h;
             const uint32_t code = MORV2744_Done(&kept);
             EXPECT_EQ(kept, h);
             return code;
         },
         DoneWrongHandle},
    };
}

void expectWrongHandleRefused(uint32_t wrongHandle)
{
    for (const HandleCall &entry : handleCalls()) {
        SCOPED_TRACE(entry.entryPoint + " with handle " + std::to_string(wrongHandle));
        EXPECT_EQ(entry.call(wrongHandle), entry.wrongHandleCode);
    }
}

} // namespace

TEST(Version, IsOnePointZeroZeroInHundredths)
{
    uint32_t version = 0;
    EXPECT_EQ(MORV2744_Version(&version), Success);
    // Hundredths: 100 is version 1.00.
    EXPECT_EQ(version, 100u);
}

TEST(Session, OpensWithNonZeroHandleAndClosesToZero)
{
    uint32_t handle = 0;
    ASSERT_EQ(MORV2744_Init(&handle), Success);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(MORV2744_Done(&handle), Success);
    EXPECT_EQ(handle, 0u);
}

TEST(Session, EverySessionGetsANewHandle)
{
    std::set<uint32_t> handles;
    for (int session = 0; session < 3; ++session) {
        uint32_t handle = 0;
        ASSERT_EQ(MORV2744_Init(&handle), Success);
        handles.insert(handle);
        ASSERT_EQ(MORV2744_Done(&handle), Success);
    }
    // A handle given out twice would leave fewer than three in the set.
    EXPECT_EQ(handles.size(), 3u);
}

TEST(Session, ClosedSessionRefusesItsHandleEverywhere)
{
    uint32_t handle = 0;
    ASSERT_EQ(MORV2744_Init(&handle), Success);
    const uint32_t closedHandle = handle;
    ASSERT_EQ(MORV2744_Done(&handle), Success);
    // No session is open at this point, so the old handle must be refused, and so must 0, the
    // value Done leaves behind.
    expectWrongHandleRefused(closedHandle);
    expectWrongHandleRefused(0);
}

TEST(Session, EachEntryPointAnswersAWrongHandleWithItsOwnCode)
{
    std::set<uint32_t> codes;
    for (const HandleCall &entry : handleCalls())
        codes.insert(entry.call(0));
    // The set drops duplicates, so its size matches the list's only if no two entry points share a
    // code.
    EXPECT_EQ(codes.size(), handleCalls().size());
}

TEST_F(OpenSession, SecondInitIsRefusedAndKeepsTheOpenSession)
{
    uint32_t secondHandle = untouched;
    EXPECT_EQ(MORV2744_Init(&secondHandle), SessionAlreadyOpen);
    // The refused call must not write a handle, and the first one must go on working, as GetConfig
    // shows.
    EXPECT_EQ(secondHandle, untouched);
    uint32_t baud = 0, timeout = 0, retries = 0;
    EXPECT_EQ(MORV2744_GetConfig(handle, &baud, &timeout, &retries), Success);
}

TEST_F(OpenSession, WrongHandlesLeaveTheOpenSessionAlone)
{
    // Values unlike the 19200, 100 and 3 that handleCalls() tries to set, so a wrongly accepted
    // SetConfig would show below.
    ASSERT_EQ(MORV2744_SetConfig(handle, 4800, 40, 1), Success);
    expectWrongHandleRefused(0);
    // The direct neighbours of the valid handle, so a comparison that is off by one would show.
    expectWrongHandleRefused(handle + 1);
    expectWrongHandleRefused(handle - 1);

    uint32_t baud = 0, timeout = 0, retries = 0;
    ASSERT_EQ(MORV2744_GetConfig(handle, &baud, &timeout, &retries), Success);
    EXPECT_EQ(baud, 4800u);
    EXPECT_EQ(timeout, 40u);
    EXPECT_EQ(retries, 1u);
}

TEST_F(OpenSession, NullPointersAreAnsweredWithACode)
{
    uint32_t value = 0;
    TCellBuffer cells{};
    // Each call has one null pointer and is otherwise well formed. Init is called while the
    // fixture's session is open and must still answer NullPointer, not SessionAlreadyOpen, so the
    // pointer has to be checked first.
    const std::vector<std::pair<std::string, std::function<uint32_t()>>> calls{
        {"Version", [] { return MORV2744_Version(nullptr); }},
        {"Init", [] { return MORV2744_Init(nullptr); }},
        {"GetConfig baud", [&] { return MORV2744_GetConfig(handle, nullptr, &value, &value); }},
        {"GetConfig timeout", [&] { return MORV2744_GetConfig(handle, &value, nullptr, &value); }},
        {"GetConfig retries", [&] { return MORV2744_GetConfig(handle, &value, &value, nullptr); }},
        {"Send tx",
         [&] { return MORV2744_Send(handle, nullptr, cells.data(), &value, &value); }},
        {"Send rx",
         [&] { return MORV2744_Send(handle, cells.data(), nullptr, &value, &value); }},
        {"Send status register",
         [&] { return MORV2744_Send(handle, cells.data(), cells.data(), nullptr, &value); }},
        {"Send receive status",
         [&] { return MORV2744_Send(handle, cells.data(), cells.data(), &value, nullptr); }},
        {"Done", [] { return MORV2744_Done(nullptr); }},
        {"Error", [] { return MORV2744_Error(0, nullptr); }},
    };
    for (const auto &[name, call] : calls) {
        SCOPED_TRACE(name);
        EXPECT_EQ(call(), NullPointer);
    }
}
