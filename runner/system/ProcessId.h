#pragma once

#include <cstdint>

// This process's id, as the system numbers processes.
uint64_t currentProcessId();

// Whether a process with that id runs now. One whose id the system has
// given to a new process since looks as if it ran on: the answer may keep a
// file of a process gone, never take one of a process that runs.
bool processIsRunning(uint64_t id);
