/*
 * Describes one library call to both ends of the pipes: its name, how many of its bytes cross, and
 * the library method it stands for. The size and the dispatch must agree on which entry points use
 * the cell buffers, because a buffer left out of the size never reaches the other process.
 */
#include "HostCall.h"

const char *hostEntryName(HostEntry entry)
{
#define MORV2744_HOST_ENTRY_NAME(name)                                                              \
    if (entry == HostEntry::name)                                                                  \
        return #name;
    MORV2744_FOR_EACH_ENTRY_POINT(MORV2744_HOST_ENTRY_NAME)
#undef MORV2744_HOST_ENTRY_NAME
    return "an unknown entry point";
}

std::size_t hostCallSize(const HostCall &call)
{
    // The buffers are the tail of the struct, so what crosses is one unbroken run from its start:
    // Send takes both, Error only cells[0], Init stops where cells begins.
    const std::size_t buffers = call.entry == HostEntry::Send    ? 2
                                : call.entry == HostEntry::Error ? 1
                                                                 : 0;
    return offsetof(HostCall, cells) + buffers * sizeof(TCellBuffer);
}

void performHostCall(DeviceLibrary &library, HostCall &call)
{
    uint32_t *values = call.values;
    switch (call.entry) {
    case HostEntry::Version: call.code = library.version(values[0]); return;
    case HostEntry::Init: call.code = library.init(values[0]); return;
    case HostEntry::SetConfig:
        call.code = library.setConfig(values[0], values[1], values[2], values[3]);
        return;
    case HostEntry::GetConfig:
        call.code = library.getConfig(values[0], values[1], values[2], values[3]);
        return;
    case HostEntry::Send:
        call.code = library.send(values[0], call.cells[0], call.cells[1], values[1], values[2]);
        return;
    case HostEntry::Done: call.code = library.done(values[0]); return;
    case HostEntry::Error: call.code = library.error(values[0], call.cells[0]); return;
    }
}
