#pragma once

#include "EntryPoints.h"
#include "TCellBuffer.h"

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

// How long a call may take before the library is given up on: NORMAL, and
// AFTER_INTERRUPT once a stop was requested, so that an interrupted run is
// never held longer than the call's promised bound allows.
struct CallLimit
{
    std::chrono::milliseconds normal{30'000};
    std::chrono::milliseconds afterInterrupt{30'000};
};

// A call the library did not complete: its process ended (a crash, an
// exit) or the call overran its limit. No call can be made after it; the
// text says what happened and during which entry point, in a sentence of
// its own ("the device library crashed (SIGSEGV) during Send").
class LibraryFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The device library's seven entry points as a front end calls them: each
// takes the variables the library is lent and returns the library's code.
// The window and the unit tests call a table of entry points in their own
// process (EntryPointLibrary); the runner calls the library in a process of
// its own, whose calls may throw LibraryFailure.
class DeviceLibrary
{
public:
    virtual ~DeviceLibrary() = default;

    virtual uint32_t version(uint32_t &version) = 0;
    virtual uint32_t init(uint32_t &handle) = 0;
    virtual uint32_t setConfig(uint32_t handle, uint32_t baud, uint32_t timeout,
                               uint32_t retries) = 0;
    virtual uint32_t getConfig(uint32_t handle, uint32_t &baud, uint32_t &timeout,
                               uint32_t &retries) = 0;
    virtual uint32_t send(uint32_t handle, TCellBuffer &tx, TCellBuffer &rx,
                          uint32_t &statusRegister, uint32_t &rxStatus) = 0;
    virtual uint32_t done(uint32_t &handle) = 0;
    virtual uint32_t error(uint32_t code, TCellBuffer &text) = 0;

    // The limit of the calls from now on; a library in the caller's own
    // process cannot be given up on, and takes no limit.
    virtual void limitCalls(const CallLimit &) {}
};

// The entry points of POINTS, called in this process.
class EntryPointLibrary final : public DeviceLibrary
{
public:
    explicit EntryPointLibrary(const EntryPoints &points) : m_points(points) {}

    uint32_t version(uint32_t &version) override { return m_points.Version(&version); }
    uint32_t init(uint32_t &handle) override { return m_points.Init(&handle); }
    uint32_t setConfig(uint32_t handle, uint32_t baud, uint32_t timeout,
                       uint32_t retries) override
    {
        return m_points.SetConfig(handle, baud, timeout, retries);
    }
    uint32_t getConfig(uint32_t handle, uint32_t &baud, uint32_t &timeout,
                       uint32_t &retries) override
    {
        return m_points.GetConfig(handle, &baud, &timeout, &retries);
    }
    uint32_t send(uint32_t handle, TCellBuffer &tx, TCellBuffer &rx, uint32_t &statusRegister,
                  uint32_t &rxStatus) override
    {
        return m_points.Send(handle, tx.data(), rx.data(), &statusRegister, &rxStatus);
    }
    uint32_t done(uint32_t &handle) override { return m_points.Done(&handle); }
    uint32_t error(uint32_t code, TCellBuffer &text) override
    {
        return m_points.Error(code, text.data());
    }

private:
    EntryPoints m_points;
};
