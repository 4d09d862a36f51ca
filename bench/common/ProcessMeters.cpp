/*
 * Reads processor time from the POSIX process clock and resident memory from the status file under
 * /proc.
 */
#include "ProcessMeters.h"

#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::int64_t residentKiBIn(const std::string &statusPath)
{
    std::ifstream status(statusPath);
    const std::string key = "VmRSS:";
    for (std::string line; std::getline(status, line);) {
        // Only a line that begins with the key counts; the number after it is read past any
        // blanks.
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::istringstream fields(line.substr(key.size()));
        std::int64_t kibibytes = 0;
        if (fields >> kibibytes)
            return kibibytes;
    }
    // Also reached when the file could not be opened, for instance because the process has already
    // ended.
    throw std::runtime_error(statusPath + " tells no VmRSS");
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
    return residentKiBIn("/proc/self/status");
}

std::int64_t residentKiB(pid_t process)
{
    return residentKiBIn("/proc/" + std::to_string(process) + "/status");
}
