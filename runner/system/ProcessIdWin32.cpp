#include "ProcessId.h"

#include <windows.h>

uint64_t currentProcessId()
{
    return ::GetCurrentProcessId();
}

// A process that ended may still be open in another (its handle kept), so
// it is asked whether it has ended rather than only found.
bool processIsRunning(uint64_t id)
{
    if (id > MAXDWORD)
        return false;
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, DWORD(id));
    if (!process)
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    ::CloseHandle(process);
    return running;
}
