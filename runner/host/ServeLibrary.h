#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The ends of the host's two pipes: each function moves all SIZE bytes or
// returns false, when the runner has gone or closed its end.
struct HostPipes
{
    std::function<bool(void *bytes, std::size_t size)> readAll;
    std::function<bool(const void *bytes, std::size_t size)> writeAll;
};

// The library host's work once its process is set up: loads the device
// library from the path the runner gives, tells the runner whether it
// loaded, then makes each call the runner asks for and answers it, until
// the runner closes its end. The process's exit code.
int serveLibrary(const HostPipes &pipes);
