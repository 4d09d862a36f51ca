#include "FileByName.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Links are followed as far as the system follows them when it opens.
constexpr int MostLinks = 40;

std::optional<FileIdentity> identity(const std::string &path, int links)
{
    struct stat status{};
    if (::stat(path.c_str(), &status) == 0)
        return FileIdentity{uint64_t(status.st_dev), uint64_t(status.st_ino), {}};
    const std::filesystem::path name(path);
    std::string folder = name.parent_path().string();
    if (folder.empty())
        folder = ".";
    // A link to a file not made yet: opening it creates the file it names.
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    if (length > 0 && links < MostLinks) {
        const std::string linked(target, std::size_t(length));
        return identity(linked.front() == '/' ? linked : folder + "/" + linked, links + 1);
    }
    const std::string file = name.filename().string();
    if (file.empty() || ::stat(folder.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{uint64_t(status.st_dev), uint64_t(status.st_ino), file};
}

} // namespace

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
    return identity(path, 0);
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
    struct stat status{};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char *resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string final(resolved);
    std::free(resolved);
    return final;
}

std::FILE *createNewFile(const std::string &path)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    std::FILE *file = ::fdopen(descriptor, "wb");
    if (!file) {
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
