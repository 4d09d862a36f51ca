#include "Spool.h"

#include <cstdlib>

std::filesystem::path defaultSpoolRoot()
{
    return stateSpoolRoot(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}
