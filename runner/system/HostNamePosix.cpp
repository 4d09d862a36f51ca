/*
 * Reads the name with gethostname into a buffer whose last byte stays zero.
 */
#include "HostName.h"

#include <climits>
#include <vector>

#include <unistd.h>

std::string hostName()
{
    std::vector<char> name(HOST_NAME_MAX + 1, '\0');
    if (::gethostname(name.data(), name.size() - 1) != 0)
        return {};
    return name.data();
}
