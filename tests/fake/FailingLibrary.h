#pragma once

#include "DeviceLibrary.h"
#include "ScriptedLibrary.h"

#include <cstdint>
#include <string>
#include <utility>

// The scripted library failing as a library in a process of its own fails:
// the call numbered AT (from 1) of one entry point reaches the scripted
// library, which records it, and then its process is gone: the call throws
// LibraryFailure with the text given. A call after it reaches nothing,
// throws too, and is counted, since a caller must make none.
class FailingLibrary final : public DeviceLibrary
{
public:
    using Entry = ScriptedLibrary::Entry;

    FailingLibrary(Entry entry, int at, std::string failure)
        : m_entry(entry), m_at(at), m_failure(std::move(failure))
    {
    }

    int callsAfterTheFailure() const { return m_callsAfterTheFailure; }

    uint32_t version(uint32_t &version) override
    {
        return pass(Entry::Version, [&] { return m_library.version(version); });
    }
    uint32_t init(uint32_t &handle) override
    {
        return pass(Entry::Init, [&] { return m_library.init(handle); });
    }
    uint32_t setConfig(uint32_t handle, uint32_t baud, uint32_t timeout,
                       uint32_t retries) override
    {
        return pass(Entry::SetConfig,
                    [&] { return m_library.setConfig(handle, baud, timeout, retries); });
    }
    uint32_t getConfig(uint32_t handle, uint32_t &baud, uint32_t &timeout,
                       uint32_t &retries) override
    {
        return pass(Entry::GetConfig,
                    [&] { return m_library.getConfig(handle, baud, timeout, retries); });
    }
    uint32_t send(uint32_t handle, TCellBuffer &tx, TCellBuffer &rx, uint32_t &statusRegister,
                  uint32_t &rxStatus) override
    {
        return pass(Entry::Send,
                    [&] { return m_library.send(handle, tx, rx, statusRegister, rxStatus); });
    }
    uint32_t done(uint32_t &handle) override
    {
        return pass(Entry::Done, [&] { return m_library.done(handle); });
    }
    uint32_t error(uint32_t code, TCellBuffer &text) override
    {
        return pass(Entry::Error, [&] { return m_library.error(code, text); });
    }

private:
    template<typename Call>
    uint32_t pass(Entry entry, Call call)
    {
        if (m_failed) {
            ++m_callsAfterTheFailure;
            throw LibraryFailure("the device library's process is gone");
        }
        const uint32_t code = call();
        if (entry == m_entry && ++m_calls == m_at) {
            m_failed = true;
            throw LibraryFailure(m_failure);
        }
        return code;
    }

    EntryPointLibrary m_library{linkedEntryPoints()};
    Entry m_entry;
    int m_at;
    std::string m_failure;
    int m_calls = 0;
    bool m_failed = false;
    int m_callsAfterTheFailure = 0;
};
