/*
 * Keeps runs that could not be stored as files whose names alone tell their state: waiting,
 * claimed by a process, being written or set aside. A change of state is a rename within one
 * folder, so runners that share it need no other lock. A run comes in through spoolRun, is listed
 * by waitingRuns and must be claimed with claimRun before its bytes are read for sending. The
 * claim then ends in releaseRun, in setAside or in the caller's removal of the claimed file.
 */
#include "Spool.h"

#include "FileByName.h"
#include "ProcessId.h"
#include "ReportTemporary.h"
#include "Sha256.h"
#include "SpoolJson.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Suffix = ".json";
// Has to start with Suffix: claimRun cuts that many characters off and appends the rest to a name
// that already ends in ".json".
constexpr std::string_view ClaimMark = ".json.claimed-";
constexpr std::string_view TemporaryMark = ".json.new-";
constexpr std::string_view AsideMark = ".json.unreadable";
// Digits enough for any process id of either system.
constexpr std::size_t MostIdDigits = 19;

fs::path pathOf(const std::string &utf8)
{
    return fs::path(systemPath(utf8));
}

// The process NAME is marked by: "<run>" MARK "<digits>".
std::optional<uint64_t> markedProcess(std::string_view name, std::string_view mark)
{
    // "ab.json.claimed-12" has the mark at 2 and the digits "12", which gives 12. A mark at 0 has
    // no run before it and counts as none.
    const std::size_t at = name.rfind(mark);
    if (at == std::string_view::npos || at == 0)
        return std::nullopt;
    const std::string_view digits = name.substr(at + mark.size());
    if (digits.empty() || digits.size() > MostIdDigits)
        return std::nullopt;
    // Cannot overflow: the largest number of 19 digits is just under 10^19, and 64 bits hold about
    // 1.8 * 10^19.
    uint64_t id = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        id = id * 10 + uint64_t(digit - '0');
    }
    return id;
}

std::string systemReason(int error)
{
    return std::strerror(error);
}

// Empty when the whole of BYTES is in the new file PATH; otherwise why not.
std::string writeNewFile(const std::string &path, const std::string &bytes)
{
    std::FILE *file = createNewFile(path);
    if (!file)
        return systemReason(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()
                         && std::fflush(file) == 0;
    // Kept here because fclose may change errno before the failed write is reported.
    const int writeError = errno;
    // fclose stands first in the condition, so the file is closed after a failed write too. The
    // write's error is then the one told, not that of closing.
    if (std::fclose(file) != 0 || !written)
        return systemReason(written ? errno : writeError);
    return {};
}

} // namespace

std::string pathText(const fs::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::optional<std::string> spoolFileBytes(const fs::path &path)
{
    std::FILE *file = openFile(pathText(path), "rb");
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, read);
    // fread gives 0 both at the end and on an error; ferror tells which, so that a file read in
    // part is not taken for a whole one.
    const bool whole = std::ferror(file) == 0;
    std::fclose(file);
    return whole ? std::optional(bytes) : std::nullopt;
}

fs::path spoolFolder(const fs::path &root, const ResultsTarget &target)
{
    return root / sha256Hex(target.shown);
}

fs::path spoolRoot(const std::optional<std::string> &given)
{
    return given ? pathOf(*given) : defaultSpoolRoot();
}

Spooled spoolRun(const fs::path &folder, const RunRows &rows)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return {{}, "cannot make the folder " + pathText(folder) + ": " + error.message()};
    const fs::path file = folder / pathOf(rows.runId() + std::string(Suffix));
    const std::string target = pathText(file);
    const std::string temporary = reportTemporary(target);
    const std::string json = runRowsJson(rows);
    // The target's name is not touched until the bytes have read back equal. A failure skips the
    // steps after it and ends in the removal of the temporary.
    std::string failure = writeNewFile(temporary, json);
    // What is renamed into the spool is what was meant to be there.
    if (failure.empty() && spoolFileBytes(pathOf(temporary)) != json)
        failure = "what was written does not read back";
    if (failure.empty())
        failure = replaceFile(temporary, target);
    if (!failure.empty()) {
        removeFile(temporary);
        return {{}, "cannot write " + target + ": " + failure};
    }
    return {file, {}};
}

std::vector<fs::path> waitingRuns(const fs::path &folder)
{
    std::vector<std::pair<fs::file_time_type, fs::path>> waiting;
    std::error_code error;
    // A folder that is missing or cannot be opened gives an empty list; an error on the way ends
    // the walk with the runs found so far.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        // is_regular_file follows links, so a link to a regular file has to be refused by a test
        // of its own.
        if (!entry->is_regular_file(ignored) || entry->is_symlink(ignored))
            continue;
        const fs::path path = entry->path();
        const std::string name = pathText(path.filename());
        fs::path run;
        if (const auto claimer = markedProcess(name, ClaimMark)) {
            // This process's own claims are left alone as well: one may belong to a run still
            // being sent.
            if (*claimer == currentProcessId() || processIsRunning(*claimer))
                continue;
            // Another runner's claim of a process gone: this runner takes it
            // back by the same rename a claim is, so that of two runners at
            // it one gets it.
            run = folder / pathOf(name.substr(0, name.rfind(ClaimMark)) + std::string(Suffix));
            fs::rename(path, run, ignored);
            if (ignored)
                continue;
        } else if (const auto writer = markedProcess(name, TemporaryMark)) {
            // A temporary whose writer still runs may be half written, so it is removed only once
            // that process is gone.
            if (*writer != currentProcessId() && !processIsRunning(*writer))
                fs::remove(path, ignored);
            continue;
        } else if (name.size() > Suffix.size() && name.ends_with(Suffix)) {
            run = path;
        } else {
            // Files set aside end here: "ab.json.unreadable" has neither mark and does not end in
            // ".json", so it is not offered again.
            continue;
        }
        // Renaming leaves the time of the last write as it was, so a run taken back or released
        // keeps its place in the order.
        waiting.emplace_back(fs::last_write_time(run, ignored), run);
    }
    // Runs of the same time are ordered by path, the second half of the pair.
    std::sort(waiting.begin(), waiting.end());
    std::vector<fs::path> runs;
    for (auto &[time, run] : waiting)
        runs.push_back(std::move(run));
    return runs;
}

std::optional<fs::path> claimRun(const fs::path &file)
{
    fs::path claimed = file;
    // For process 12, "ab.json" becomes "ab.json.claimed-12". Once one runner has renamed the file
    // its old name is gone, so another's rename fails and it gets none.
    claimed += pathOf(std::string(ClaimMark.substr(Suffix.size()))
                      + std::to_string(currentProcessId()));
    std::error_code error;
    fs::rename(file, claimed, error);
    if (error)
        return std::nullopt;
    return claimed;
}

void releaseRun(const fs::path &claimed, const fs::path &file)
{
    std::error_code ignored;   // where it cannot be, its claim is taken back once this runner ends
    fs::rename(claimed, file, ignored);
}

std::optional<fs::path> setAside(const fs::path &claimed, const fs::path &file)
{
    const std::string base = pathText(file.filename());
    // FILE has to be the waiting name, ending in ".json", as waitingRuns gives it: the suffix is
    // cut by its length, without a look at what it is.
    const std::string stem = base.substr(0, base.size() - Suffix.size()) + std::string(AsideMark);
    // Tries "ab.json.unreadable", then "ab.json.unreadable-2" and so on up to "-999". A name that
    // is taken, cannot be checked or cannot be renamed to leads to the next.
    for (int number = 1; number < 1000; ++number) {
        const fs::path aside
            = file.parent_path() / pathOf(stem + (number == 1 ? "" : "-" + std::to_string(number)));
        std::error_code error;
        if (fs::exists(aside, error) || error)
            continue;
        fs::rename(claimed, aside, error);
        if (!error)
            return aside;
    }
    return std::nullopt;
}
