#pragma once

// What a process as a whole has used, all of its threads together.

#include <chrono>
#include <cstdint>

#include <sys/types.h>

// Processor time spent by this process since it started.
std::chrono::nanoseconds processCpuTime();

// Resident memory (VmRSS) in KiB of this process, or of another one by its
// id; throws when the system does not tell.
std::int64_t residentKiB();
std::int64_t residentKiB(pid_t process);
