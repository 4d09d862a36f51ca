#include "ProcessMeters.h"

#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// The figure in KiB that the line of KEY ("VmRSS:") of a status file gives.
std::int64_t kibibytesIn(const std::string &statusPath, const std::string &key)
{
    std::ifstream status(statusPath);
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::istringstream fields(line.substr(key.size()));
        std::int64_t kibibytes = 0;
        if (fields >> kibibytes)
            return kibibytes;
    }
    throw std::runtime_error(statusPath + " tells no " + key);
}

} // namespace

std::chrono::nanoseconds processCpuTime()
{
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
}

std::int64_t residentKiB()
{
    return kibibytesIn("/proc/self/status", "VmRSS:");
}

std::int64_t residentKiB(pid_t process)
{
    return kibibytesIn("/proc/" + std::to_string(process) + "/status", "VmRSS:");
}

std::int64_t peakResidentKiB()
{
    return kibibytesIn("/proc/self/status", "VmHWM:");
}

// Linux resets the peak when 5 is written to the process's clear_refs
// (proc(5)).
void resetPeakResident()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.close();
    if (!clearRefs)
        throw std::runtime_error("/proc/self/clear_refs did not take 5: the peak stays");
}
