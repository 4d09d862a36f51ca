#pragma once

#include "DeviceLibrary.h"
#include "TCellBuffer.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One call of the device library as it crosses the pipes between the runner
// and the library's host: the entry point, the variables the library is
// lent (in, then out) and the code it returned. Both ends are the same
// build, so the call crosses as the bytes it is in memory.
#define MORV2744_HOST_ENTRY(name) name,
enum class HostEntry : uint32_t { MORV2744_FOR_EACH_ENTRY_POINT(MORV2744_HOST_ENTRY) };
#undef MORV2744_HOST_ENTRY

// The entry point's name without its prefix: "Send".
const char *hostEntryName(HostEntry entry);

struct HostCall
{
    HostEntry entry = HostEntry::Version;
    uint32_t code = 0;
    // In the order of the entry point's arguments: Version's version, Init's
    // and Done's handle; SetConfig's and GetConfig's handle, baud, timeout
    // and repetitions; Send's handle, status register and receive status;
    // Error's code.
    uint32_t values[4] = {};
    // Send's message and reply; Error's text.
    TCellBuffer cells[2] = {};
};

// The bytes of CALL that cross, both ways: all but the cell buffers its
// entry point does not take.
std::size_t hostCallSize(const HostCall &call);

// Makes CALL of LIBRARY with the variables CALL holds, and leaves in CALL
// what the library wrote and the code it returned.
void performHostCall(DeviceLibrary &library, HostCall &call);

// Before any call the runner tells the host the library's path, as its
// length in bytes and then the bytes (an empty path: the library's usual
// name), and the host answers whether the library loaded, with the file it
// was loaded from, or the sentence that says why not: two numbers, whether
// it loaded and the text's length in bytes, and then the text. The pipes
// carry the path so that no command line has to quote it.
struct HostGreeting
{
    bool loaded = false;
    std::string text;
};
inline constexpr uint32_t LongestGreeting = 64 * 1024;
inline constexpr uint32_t LongestLibraryPath = 64 * 1024;
