#pragma once

// What the process as a whole has used, all of its threads together.

#include <chrono>
#include <cstdint>

// Processor time spent by the process since it started.
std::chrono::nanoseconds processCpuTime();

// Resident memory (VmRSS) in KiB; throws when the system does not tell.
std::int64_t residentKiB();
