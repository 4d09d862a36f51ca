// Calls the seven entry points of the device library in the order the tool
// does and prints what each answers, with the library's own text for every
// code. On 32-bit Windows the entry points are __stdcall and imported by
// name, so this program only links against a DLL that exports them as the
// tool expects, and only returns cleanly when both sides clean the stack
// alike.
#include "CellsToText.h"
#include "Morv2744.h"
#include "ResultLine.h"
#include "TCellBuffer.h"

#include <cstdio>

namespace {

constexpr uint32_t echoAddress = 1;
constexpr uint32_t readFunction = 200;

// The text's bytes go to the console as the library gave them, which shows
// them in its own code page.
void printResult(const char *call, uint32_t code)
{
    TCellBuffer text{};
    MORV2744_Error(code, text.data());
    std::printf("%s: %s\n", call, resultLine(code, CellsToText(text)).c_str());
}

void showVersion()
{
    uint32_t hundredths = 0;
    printResult("MORV2744_Version", MORV2744_Version(&hundredths));
    std::printf("  version %u.%02u\n", hundredths / 100, hundredths % 100);
}

void showLineParameters(uint32_t handle)
{
    printResult("MORV2744_SetConfig", MORV2744_SetConfig(handle, 9600, 15, 2));
    uint32_t baud = 0;
    uint32_t timeout = 0;
    uint32_t retries = 0;
    printResult("MORV2744_GetConfig", MORV2744_GetConfig(handle, &baud, &timeout, &retries));
    std::printf("  baud %u, timeout %u ms, repetitions %u\n", baud, timeout, retries);
}

void showExchange(uint32_t handle)
{
    TCellBuffer tx{echoAddress, readFunction};
    TCellBuffer rx{};
    uint32_t statusRegister = 0;
    uint32_t rxStatus = 0;
    printResult("MORV2744_Send",
                MORV2744_Send(handle, tx.data(), rx.data(), &statusRegister, &rxStatus));
    std::printf("  reply %u %u %u %u, status register %02Xh\n", rx[0], rx[1], rx[2], rx[3],
                statusRegister);
    printResult("  receive status", rxStatus);
}

} // namespace

int main()
{
    showVersion();
    uint32_t handle = 0;
    const uint32_t initCode = MORV2744_Init(&handle);
    printResult("MORV2744_Init", initCode);
    if (initCode != 0)
        return 1;
    showLineParameters(handle);
    showExchange(handle);
    printResult("MORV2744_Done", MORV2744_Done(&handle));
    return 0;
}
