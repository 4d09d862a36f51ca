/*
 * Makes the device library's calls in a separate process. Each entry point packs its arguments
 * into a HostCall, call() sends it and receives the answer into the same struct, and the entry
 * point copies the results out by position. A failure goes through fail(), which sets m_failure,
 * and call() checks that first. loadHostedLibrary() comes before all this: it sends the path,
 * reads the greeting and gives the host to a HostedLibrary only once the greeting reports success.
 */
#include "HostedLibrary.h"

#include "HostProcess.h"
#include "StopRequest.h"

#include <algorithm>

namespace {

using SteadyClock = std::chrono::steady_clock;

// A library whose loading takes longer than this is taken for one that
// hangs while it loads.
constexpr auto LongestLoad = std::chrono::seconds(30);

} // namespace

HostedLibrary::HostedLibrary(std::unique_ptr<HostProcess> host) : m_host(std::move(host)) {}

// Defined here because the header only declares HostProcess, and the unique_ptr needs the complete
// type to delete it.
HostedLibrary::~HostedLibrary() = default;

// The failure is stored before the throw, so that call() can repeat the same text without touching
// the host again.
void HostedLibrary::fail(std::string failure)
{
    m_host->kill();
    m_failure = failure;
    throw LibraryFailure(failure);
}

// Overwrites CALL with the host's answer. If it throws, the entry points never reach their
// assignments, so the caller's references keep their old values.
void HostedLibrary::call(HostCall &call)
{
    if (m_failure)
        throw LibraryFailure(*m_failure);
    // Named only in a failure: no text is made on the way of every call.
    const char *entry = hostEntryName(call.entry);
    const auto started = SteadyClock::now();
    std::chrono::milliseconds limit = m_limit.normal;
    // A function rather than a time, so that asking it again takes a new look at StopRequest. It
    // counts from the call's start, not from the interrupt: with limits of 5000 and 1000 ms, an
    // interrupt after 3000 ms gives a deadline already past. The minimum keeps an interrupt from
    // lengthening the limit, and LIMIT, captured by reference, is then the one the failure text
    // names.
    const auto deadline = [&] {
        if (StopRequest::requested())
            limit = std::min(m_limit.normal, m_limit.afterInterrupt);
        return started + limit;
    };
    // Starts as Ended so that a request that cannot be sent is reported like a host that ended.
    HostProcess::Received received = HostProcess::Received::Ended;
    if (m_host->send(&call, hostCallSize(call)))
        received = m_host->receive(&call, hostCallSize(call), deadline);
    switch (received) {
    case HostProcess::Received::Whole: return;
    case HostProcess::Received::Ended:
        // The text is built before fail() runs, so howItEnded() is asked before kill(). As fail()
        // never returns, no case falls through.
        fail("the device library " + m_host->howItEnded() + " during " + entry);
    case HostProcess::Received::Overran:
        fail(std::string("the device library did not return from ") + entry + " within "
             + std::to_string(limit.count()) + " ms");
    }
}

uint32_t HostedLibrary::version(uint32_t &version)
{
    HostCall asked{HostEntry::Version, 0, {version}, {}};
    call(asked);
    version = asked.values[0];
    return asked.code;
}

uint32_t HostedLibrary::init(uint32_t &handle)
{
    HostCall asked{HostEntry::Init, 0, {handle}, {}};
    call(asked);
    handle = asked.values[0];
    return asked.code;
}

uint32_t HostedLibrary::setConfig(uint32_t handle, uint32_t baud, uint32_t timeout,
                                  uint32_t retries)
{
    HostCall asked{HostEntry::SetConfig, 0, {handle, baud, timeout, retries}, {}};
    call(asked);
    return asked.code;
}

uint32_t HostedLibrary::getConfig(uint32_t handle, uint32_t &baud, uint32_t &timeout,
                                  uint32_t &retries)
{
    HostCall asked{HostEntry::GetConfig, 0, {handle, baud, timeout, retries}, {}};
    call(asked);
    // Position 0 is the handle, which is not read back; the results follow in the order they were
    // packed.
    baud = asked.values[1];
    timeout = asked.values[2];
    retries = asked.values[3];
    return asked.code;
}

uint32_t HostedLibrary::send(uint32_t handle, TCellBuffer &tx, TCellBuffer &rx,
                             uint32_t &statusRegister, uint32_t &rxStatus)
{
    HostCall asked{HostEntry::Send, 0, {handle, statusRegister, rxStatus}, {tx, rx}};
    call(asked);
    tx = asked.cells[0];
    rx = asked.cells[1];
    statusRegister = asked.values[1];
    rxStatus = asked.values[2];
    return asked.code;
}

uint32_t HostedLibrary::done(uint32_t &handle)
{
    HostCall asked{HostEntry::Done, 0, {handle}, {}};
    call(asked);
    handle = asked.values[0];
    return asked.code;
}

uint32_t HostedLibrary::error(uint32_t code, TCellBuffer &text)
{
    HostCall asked{HostEntry::Error, 0, {code}, {text}};
    call(asked);
    text = asked.cells[0];
    return asked.code;
}

LibraryLoad loadHostedLibrary(const std::string &path)
{
    // For the messages only: the host is sent PATH as given, even when it is empty.
    const std::string asked = path.empty() ? defaultLibraryName() : path;
    std::string failure;
    std::unique_ptr<HostProcess> host = HostProcess::start(failure);
    if (!host)
        return {std::nullopt, failure};
    // The start is taken once, when the lambda is made, so the head and the text share one limit:
    // a head that comes after 29 s leaves 1 s for the text.
    const auto deadline = [started = SteadyClock::now()] { return started + LongestLoad; };
    const uint32_t length = static_cast<uint32_t>(path.size());
    // The greeting's head as writeGreeting() sends it: 1 if the library loaded, then the length of
    // the text in bytes.
    uint32_t head[2] = {};
    auto received = HostProcess::Received::Ended;
    if (length <= LongestLibraryPath && host->send(&length, sizeof length)
        && host->send(path.data(), path.size()))
        received = host->receive(head, sizeof head, deadline);
    if (received == HostProcess::Received::Overran) {
        host->kill();
        return {std::nullopt, "the device library \"" + asked + "\" did not finish loading within "
                                  + std::to_string(LongestLoad.count()) + " s"};
    }
    if (received == HostProcess::Received::Ended)
        return {std::nullopt,
                "the device library \"" + asked + "\" cannot be loaded: its host "
                    + host->howItEnded() + " while loading it"};
    // The length comes from the other process, so it is capped before memory is taken for it.
    std::string text(std::min(head[1], LongestGreeting), '\0');
    if (host->receive(text.data(), text.size(), deadline) != HostProcess::Received::Whole) {
        host->kill();
        return {std::nullopt, "the device library \"" + asked
                                  + "\" cannot be loaded: its host broke off while loading it"};
    }
    // The text has two meanings: the reason when loading failed, the library's path when it
    // succeeded.
    if (head[0] != 1)
        return {std::nullopt, text};
    return {LoadedLibrary{std::make_shared<HostedLibrary>(std::move(host)), text, nullptr}, {}};
}
