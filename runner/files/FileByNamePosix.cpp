/*
 * Answers through POSIX calls whether two names reach one file, what kind of file stands there,
 * and how one is created or replaced. Names go to the system as their own bytes. fileIdentity and
 * finalPath resolve the name with linkTarget first, while fileKind lets stat follow a link by
 * itself.
 */
#include "FileByName.h"

#include "LinkTarget.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SystemPath systemPath(const std::string &path)
{
    return path;
}

std::FILE *openFile(const std::string &path, const char *mode)
{
    return std::fopen(path.c_str(), mode);
}

std::optional<FileIdentity> fileIdentity(const std::string &path)
{
    const std::filesystem::path target(linkTarget(path));
    struct stat status{};
    if (::stat(target.c_str(), &status) == 0)
        return FileIdentity{uint64_t(status.st_dev), uint64_t(status.st_ino), {}};
    std::string folder = target.parent_path().string();
    // A bare "o.jsonl" has no parent path, so the current folder stands in: it and "./o.jsonl"
    // then both give that folder's inode with the name "o.jsonl".
    if (folder.empty())
        folder = ".";
    const std::string file = target.filename().string();
    if (file.empty() || ::stat(folder.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{uint64_t(status.st_dev), uint64_t(status.st_ino), file};
}

FileKind fileKind(const std::string &path)
{
    struct stat status{};
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT ? FileKind::Absent : FileKind::Other;
    return S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::Other;
}

std::string finalPath(const std::string &path)
{
    return linkTarget(path);
}

std::FILE *createNewFile(const std::string &path)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    std::FILE *file = ::fdopen(descriptor, "wb");
    if (!file) {
        // close and unlink may overwrite errno, from which openWhole takes the reason it reports.
        const int error = errno;
        ::close(descriptor);
        ::unlink(path.c_str());
        errno = error;
    }
    return file;
}

std::string replaceFile(const std::string &from, const std::string &to)
{
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::string() : std::strerror(errno);
}

void removeFile(const std::string &path)
{
    ::unlink(path.c_str());
}
