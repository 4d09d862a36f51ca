#pragma once

#include "TCellBuffer.h"

#include <cstdint>
#include <string>

// The tool's whole state: each variable exists once per process and is zero
// at start; the commands write them as they run and lend them to the library
// by address for the length of a call.
extern uint32_t DeviceHandle;
extern uint32_t LibraryVersion;
extern uint32_t Baud;
extern uint32_t Timeout;
extern uint32_t Retries;
extern TCellBuffer TxMessage;
extern TCellBuffer RxMessage;
extern uint32_t StatusRegister;
extern uint32_t RxStatus;
extern uint32_t ReturnCode;
extern TCellBuffer CodeText;
extern bool SessionOpen;

// The user's decimal separator (UTF-8), read at start and again whenever the
// locale changes.
extern std::string DecimalSeparator;
