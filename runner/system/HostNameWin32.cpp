#include "HostName.h"

#include "Utf16Text.h"

#include <windows.h>

std::string hostName()
{
    DWORD size = 0;
    // The first call asks for the size, with the terminating zero.
    ::GetComputerNameExW(ComputerNameDnsHostname, nullptr, &size);
    if (size == 0)
        return {};
    std::wstring name(size, L'\0');
    if (!::GetComputerNameExW(ComputerNameDnsHostname, name.data(), &size))
        return {};
    name.resize(size);
    return narrow(name);
}
