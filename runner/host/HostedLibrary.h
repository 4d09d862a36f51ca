#pragma once

#include "DeviceLibrary.h"
#include "HostCall.h"
#include "LibraryLoader.h"

#include <memory>
#include <optional>
#include <string>

class HostProcess;

// The device library in the library host's process: each call crosses the
// pipes and waits for its answer up to the call's limit. When the host ends
// during a call (the library crashed or ended the process) or the call
// overruns its limit, the call throws LibraryFailure, a host still running
// is killed, and every later call throws the same.
class HostedLibrary final : public DeviceLibrary
{
public:
    explicit HostedLibrary(std::unique_ptr<HostProcess> host);
    ~HostedLibrary() override;

    uint32_t version(uint32_t &version) override;
    uint32_t init(uint32_t &handle) override;
    uint32_t setConfig(uint32_t handle, uint32_t baud, uint32_t timeout,
                       uint32_t retries) override;
    uint32_t getConfig(uint32_t handle, uint32_t &baud, uint32_t &timeout,
                       uint32_t &retries) override;
    uint32_t send(uint32_t handle, TCellBuffer &tx, TCellBuffer &rx, uint32_t &statusRegister,
                  uint32_t &rxStatus) override;
    uint32_t done(uint32_t &handle) override;
    uint32_t error(uint32_t code, TCellBuffer &text) override;

    void limitCalls(const CallLimit &limit) override { m_limit = limit; }

private:
    void call(HostCall &call);
    [[noreturn]] void fail(std::string failure);

    std::unique_ptr<HostProcess> m_host;
    CallLimit m_limit;
    std::optional<std::string> m_failure;
};

// Starts the library host for the library at PATH (empty: by its usual
// name) and waits for it to load the library, so that a library that is
// refused is refused before the run begins, as one loaded in the runner's
// own process would be.
LibraryLoad loadHostedLibrary(const std::string &path);
