#include "Spool.h"

#include <cstdlib>

// The user's local application data, by its UTF-16 name: the state that
// stays on this computer, where a roaming profile would carry it along.
std::filesystem::path defaultSpoolRoot()
{
    const wchar_t *local = _wgetenv(L"LOCALAPPDATA");
    if (!local || !*local)
        return {};
    return std::filesystem::path(local) / L"morv2744-test" / L"spool";
}
