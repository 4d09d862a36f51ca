#pragma once

#include "TCellBuffer.h"

#include <cstdint>

// What the tool lends the device library and keeps between calls: one
// object per front end, zero when made, handed to the library by address
// for the length of a call. The window's form owns one, a run owns one.
struct ProgramState
{
    uint32_t DeviceHandle = 0;
    uint32_t LibraryVersion = 0;   // in hundredths
    uint32_t Baud = 0;
    uint32_t Timeout = 0;
    uint32_t Retries = 0;
    TCellBuffer TxMessage{};
    TCellBuffer RxMessage{};
    uint32_t StatusRegister = 0;
    uint32_t RxStatus = 0;
    uint32_t ReturnCode = 0;
    TCellBuffer CodeText{};
    // A session was opened and not yet closed.
    bool SessionOpen = false;
};
