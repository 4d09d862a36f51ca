#include "LinkTarget.h"

// A link on Windows needs an administrator's right, or the developer mode,
// to be made, and the C++ library MinGW builds with shows none (its
// std::filesystem alone would double the window's program): a name is the
// file it names, as CreateFileW follows a link to append through it.
SystemPath linkTarget(const SystemPath &path)
{
    return path;
}
