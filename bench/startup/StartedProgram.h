#pragma once

// A program started for one measurement, with no arguments, and ended when
// the measurement is done. Its figures are read from Linux's /proc.

#include <string>

#include <sys/types.h>

class StartedProgram
{
public:
    // Starts the program; its output is dropped, its errors shown. Throws
    // std::runtime_error when it cannot be started.
    explicit StartedProgram(const std::string &path);
    // Ends the program with SIGTERM and waits for it.
    ~StartedProgram();
    StartedProgram(const StartedProgram &) = delete;
    StartedProgram &operator=(const StartedProgram &) = delete;

    bool hasExited();
    pid_t id() const { return m_pid; }
    // User and system time spent so far, in clock ticks.
    long long processorTicks() const;

private:
    pid_t m_pid = 0;
    bool m_reaped = false;
};
