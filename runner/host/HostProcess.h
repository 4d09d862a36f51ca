#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// The library host as the runner sees it: a process of its own, started
// from the program beside the runner (or in the runner's private folder
// once installed), with two pipes of its own, on Linux and on Windows. It
// runs in a process group of its own, so that Ctrl+C reaches only the
// runner, and it is killed with the runner, however the runner ends.
class HostProcess
{
public:
    // Starts the host; null, with the reason in FAILURE, when it cannot be
    // started.
    static std::unique_ptr<HostProcess> start(std::string &failure);

    // Asks the host to end and waits a moment for it; then kills it.
    ~HostProcess();
    HostProcess(const HostProcess &) = delete;
    HostProcess &operator=(const HostProcess &) = delete;

    // False when the host has gone.
    bool send(const void *bytes, std::size_t size);

    enum class Received { Whole, Ended, Overran };
    // Waits for all SIZE bytes until DEADLINE, asked again at every wake.
    Received receive(void *bytes, std::size_t size,
                     const std::function<std::chrono::steady_clock::time_point()> &deadline);

    // How the host's process ended, once it has: "crashed (SIGSEGV)",
    // "ended its process with exit code 0". Kills a host that closed its
    // pipe but did not end.
    std::string howItEnded();
    void kill();

private:
    struct System;
    explicit HostProcess(std::unique_ptr<System> system);
    std::unique_ptr<System> m_system;
};
