#pragma once

#include <cstdint>

// The numbers the simulated library answers with. Return codes and receive
// statuses share one number space so that MORV2744_Error can name both: 0 is
// success in either role, return codes fault from 1 upwards, receive statuses
// from 256 upwards.
namespace standin {

enum ReturnCode : uint32_t {
    Success = 0,
    SessionAlreadyOpen = 1,
    NullPointer = 2,
    SetConfigWrongHandle = 3,
    GetConfigWrongHandle = 4,
    SendWrongHandle = 5,
    DoneWrongHandle = 6,
    BaudUnsupported = 7,
    TimeoutOutOfRange = 8,
    RepetitionsOutOfRange = 9,
    SendNoReply = 10,
};

enum ReceiveStatus : uint32_t {
    ReplyReceived = 0,
    NoReply = 256,
};

} // namespace standin
