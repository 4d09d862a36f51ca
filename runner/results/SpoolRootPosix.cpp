#include "Spool.h"

#include <cstdlib>

std::filesystem::path stateSpoolRoot(const char *xdgStateHome, const char *home)
{
    // An XDG base folder that is not absolute is to be ignored.
    if (xdgStateHome && *xdgStateHome && std::filesystem::path(xdgStateHome).is_absolute())
        return std::filesystem::path(xdgStateHome) / "morv2744-test" / "spool";
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "state" / "morv2744-test" / "spool";
    return {};
}

std::filesystem::path defaultSpoolRoot()
{
    return stateSpoolRoot(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}
