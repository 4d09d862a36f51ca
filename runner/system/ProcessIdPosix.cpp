#include "ProcessId.h"

#include <cerrno>

#include <signal.h>
#include <unistd.h>

uint64_t currentProcessId()
{
    return uint64_t(::getpid());
}

// Signal 0 checks that the process exists, sending nothing; one of another
// user's refuses the signal but exists.
bool processIsRunning(uint64_t id)
{
    const pid_t pid = pid_t(id);
    if (pid <= 0 || uint64_t(pid) != id)
        return false;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}
