/*
 * Names the temporary a report is first written to, and clears away those that ended runs left
 * beside the same target. The process id in the name links the two: reportTemporary writes it and
 * temporaryProcess reads it back. openWhole removes before it creates, and that order matters,
 * because removal also takes a file bearing this process's own id.
 */
#include "ReportTemporary.h"

#include "FileByName.h"
#include "ProcessId.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

constexpr const char *TemporaryMark = ".new-";
// Digits enough for any process id of either system.
constexpr std::size_t MostIdDigits = 19;

using Name = std::filesystem::path::string_type;

// The process a temporary of TARGET_NAME is named by; none for another
// file's name.
std::optional<uint64_t> temporaryProcess(const Name &name, const Name &targetName)
{
    const Name mark = targetName + std::filesystem::path(TemporaryMark).native();
    // At least one digit must follow the mark. For "run.xml" the mark "run.xml.new-" has 12
    // characters, so names of 13 to 31 pass.
    if (name.size() <= mark.size() || name.size() > mark.size() + MostIdDigits
        || name.compare(0, mark.size(), mark) != 0)
        return std::nullopt;
    uint64_t id = 0;
    for (auto digit = name.begin() + std::ptrdiff_t(mark.size()); digit != name.end(); ++digit) {
        if (*digit < '0' || *digit > '9')
            return std::nullopt;
        // "4242" grows as 4, 42, 424, 4242. Nineteen digits stay below 2^64, so the sum cannot
        // overflow.
        id = id * 10 + uint64_t(*digit - '0');
    }
    return id;
}

} // namespace

std::string reportTemporary(const std::string &target)
{
    return target + TemporaryMark + std::to_string(currentProcessId());
}

void removeLeftTemporaries(const std::string &target)
{
    const std::filesystem::path path(systemPath(target));
    const Name targetName = path.filename().native();
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::optional<uint64_t> process
            = temporaryProcess(entry->path().filename().native(), targetName);
        // is_regular_file follows links, hence the separate test for one. An error here only skips
        // the entry, as increment sets the code anew.
        if (!process || !entry->is_regular_file(error) || entry->is_symlink(error))
            continue;
        // A leftover with this process's id, reused by the system, would make createNewFile fail.
        if (*process == currentProcessId() || !processIsRunning(*process)) {
            std::error_code ignored;   // one another runner removed first is gone all the same
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}
