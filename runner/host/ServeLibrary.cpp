/*
 * Runs the host's end of the exchange: reads a path, loads that library, writes a greeting, then
 * reads, performs and answers one call at a time. Messages carry no separators, so both ends must
 * agree on the order and size of every part.
 */
#include "ServeLibrary.h"

#include "HostCall.h"
#include "LibraryLoader.h"

#include <cstdint>

namespace {

// Sends the flag and length, then the text, cut to LongestGreeting because the reader takes no
// more than that.
bool writeGreeting(const HostPipes &pipes, const HostGreeting &greeting)
{
    const std::string text = greeting.text.substr(0, LongestGreeting);
    const uint32_t head[2] = {greeting.loaded ? 1u : 0u, static_cast<uint32_t>(text.size())};
    return pipes.writeAll(head, sizeof head) && pipes.writeAll(text.data(), text.size());
}

} // namespace

int serveLibrary(const HostPipes &pipes)
{
    uint32_t length = 0;
    // Checked before the string is made, so a wrong length cannot ask for a huge allocation.
    if (!pipes.readAll(&length, sizeof length) || length > LongestLibraryPath)
        return 1;
    std::string path(length, '\0');
    if (!pipes.readAll(path.data(), path.size()))
        return 1;
    const LibraryLoad load = loadDeviceLibrary(path);
    if (!load.library) {
        writeGreeting(pipes, {false, load.failure});
        return 1;
    }
    if (!writeGreeting(pipes, {true, load.library->path}))
        return 1;
    DeviceLibrary &library = *load.library->calls;
    // The entry point first, which says how many bytes follow.
    HostCall call;
    constexpr std::size_t entrySize = sizeof call.entry;
    // No more to read at this point, between two calls, is the normal end and gives 0; a break
    // inside a call gives 1.
    while (pipes.readAll(&call, entrySize)) {
        auto *bytes = reinterpret_cast<char *>(&call);
        // The size must follow from the entry alone, as nothing else of this call has been read
        // yet. The entry must also stay the first member of HostCall.
        if (!pipes.readAll(bytes + entrySize, hostCallSize(call) - entrySize))
            return 1;
        // The results are left in CALL, which goes back at the same size that the runner waits
        // for.
        performHostCall(library, call);
        if (!pipes.writeAll(&call, hostCallSize(call)))
            return 1;
    }
    return 0;
}
