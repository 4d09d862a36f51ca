#include "MachineLoad.h"

#include <fstream>
#include <thread>

std::string machineLoadText()
{
    std::ifstream loadAverages("/proc/loadavg");
    std::string lastMinute = "unknown";
    // If the file cannot be opened, this extraction fails and leaves "unknown" in place.
    loadAverages >> lastMinute;
    return lastMinute + " (load average over the last minute), "
           + std::to_string(std::thread::hardware_concurrency()) + " cores";
}
