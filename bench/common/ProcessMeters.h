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

// The most resident memory (VmHWM) in KiB this process has held since it
// started or since the last resetPeakResident, which sets it to what the
// process holds now, so that one part of a run can be measured after
// another in the same process. Both throw when the system does not tell
// or refuses.
std::int64_t peakResidentKiB();
void resetPeakResident();
