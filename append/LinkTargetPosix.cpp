#include "LinkTarget.h"

#include <filesystem>
#include <system_error>

namespace {

// As many links as Linux follows when it opens a name; a longer chain, a
// loop say, is left for the opening to refuse.
constexpr int MostLinks = 40;

} // namespace

SystemPath linkTarget(const SystemPath &path)
{
    std::filesystem::path target(path);
    for (int links = 0; links < MostLinks; ++links) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error)))
            break;
        const std::filesystem::path linked = std::filesystem::read_symlink(target, error);
        if (error)
            break;
        // A relative link is read from the folder the link is in.
        target = target.parent_path() / linked;
    }
    return target.native();
}
