/*
 * Gives the process-wide state its storage; all of it starts zero or false except the separator, a
 * point.
 */
#include "ProgramState.h"

uint32_t DeviceHandle = 0;
uint32_t LibraryVersion = 0;
uint32_t Baud = 0;
uint32_t Timeout = 0;
uint32_t Retries = 0;
TCellBuffer TxMessage{};
TCellBuffer RxMessage{};
uint32_t StatusRegister = 0;
uint32_t RxStatus = 0;
uint32_t ReturnCode = 0;
TCellBuffer CodeText{};
bool SessionOpen = false;
std::string DecimalSeparator = ".";
