#include "SystemFile.h"

#include "LinkTarget.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string systemReason(int error)
{
    return std::strerror(error);
}

struct Descriptor
{
    int descriptor = -1;   // negative when the file could not be opened; errno says why
    bool created = false;
    bool regular = false;
    bool unreadPipe = false;   // a named pipe no program has open for reading
};

// A regular file is opened for reading too, to see how it ends, and made
// when it is not there; a pipe, a terminal or a device for writing alone, so
// that a pipe's reader still sees its end when this program is its last
// writer.
Descriptor openDescriptor(const std::string &path)
{
    struct stat status{};
    const bool other = ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
    Descriptor opened;
    for (;;) {
        if (other && S_ISFIFO(status.st_mode)) {
            // Opened without waiting, which fails at once where no program
            // reads the pipe, rather than waiting for one before anything
            // else is done; written to as any pipe is, waiting for room.
            opened.descriptor
                = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
            opened.unreadPipe = opened.descriptor < 0 && errno == ENXIO;
            if (opened.descriptor >= 0)
                ::fcntl(opened.descriptor, F_SETFL,
                        ::fcntl(opened.descriptor, F_GETFL) & ~O_NONBLOCK);
            break;
        }
        if (other) {
            opened.descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            break;
        }
        opened.descriptor
            = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        opened.created = opened.descriptor >= 0;
        if (opened.descriptor >= 0 || errno != EEXIST)
            break;
        opened.descriptor = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
        // Removed again between the two: made anew on the next round.
        if (opened.descriptor >= 0 || errno != ENOENT)
            break;
    }
    if (opened.descriptor >= 0)
        opened.regular = ::fstat(opened.descriptor, &status) == 0 && S_ISREG(status.st_mode);
    return opened;
}

class PosixSystemFile final : public SystemFile
{
public:
    PosixSystemFile(std::string path, Descriptor opened) : m_path(std::move(path)), m_opened(opened)
    {
    }
    ~PosixSystemFile() override { close(); }
    PosixSystemFile(const PosixSystemFile &) = delete;
    PosixSystemFile &operator=(const PosixSystemFile &) = delete;

    bool isRegular() const override { return m_opened.regular; }
    bool created() const override { return m_opened.created; }

    std::string lock() override
    {
        for (;;) {
            while (::flock(m_opened.descriptor, LOCK_EX) != 0) {
                if (errno != EINTR)
                    return systemReason(errno);
            }
            struct stat status{};
            if (::fstat(m_opened.descriptor, &status) != 0) {
                const int error = errno;
                unlock();
                return systemReason(error);
            }
            if (status.st_nlink > 0)
                return {};
            // Another program removed the file after this one opened it, as
            // a refused start removes the file it made: the rows go to the
            // file of that name, made anew.
            const Descriptor again = openDescriptor(m_path);
            if (again.descriptor < 0) {
                const int error = errno;
                unlock();
                return systemReason(error);
            }
            ::close(m_opened.descriptor);
            m_opened = again;
        }
    }

    void unlock() override { ::flock(m_opened.descriptor, LOCK_UN); }

    std::optional<uint64_t> size() const override
    {
        struct stat status{};
        if (::fstat(m_opened.descriptor, &status) != 0)
            return std::nullopt;
        return static_cast<uint64_t>(status.st_size);
    }

    std::optional<char> byteAt(uint64_t offset) const override
    {
        char byte = 0;
        if (::pread(m_opened.descriptor, &byte, 1, static_cast<off_t>(offset)) != 1)
            return std::nullopt;
        return byte;
    }

    // O_APPEND puts every write at the end as it stands then. A write the
    // system takes in part (a full disk, a limit on the file's size) goes on
    // with the rest until the system gives its reason.
    std::string write(std::string_view bytes) override
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(m_opened.descriptor, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return systemReason(errno);
            if (written == 0)
                return systemReason(ENOSPC);
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return {};
    }

    std::string truncate(uint64_t length) override
    {
        while (::ftruncate(m_opened.descriptor, static_cast<off_t>(length)) != 0) {
            if (errno != EINTR)
                return systemReason(errno);
        }
        return {};
    }

    void remove() override { ::unlink(m_path.c_str()); }

    std::string close() override
    {
        if (m_opened.descriptor < 0)
            return {};
        const int closed = ::close(m_opened.descriptor);
        m_opened.descriptor = -1;
        // Linux has let the descriptor go even when close says EINTR.
        return closed == 0 || errno == EINTR ? std::string() : systemReason(errno);
    }

private:
    std::string m_path;   // the file itself, at the end of the links
    Descriptor m_opened;
};

} // namespace

OpenedSystemFile openSystemFile(const SystemPath &path)
{
    std::string target = linkTarget(path);
    const Descriptor opened = openDescriptor(target);
    if (opened.unreadPipe)
        return {nullptr, "it is a named pipe that no program reads; start its reader first"};
    if (opened.descriptor < 0)
        return {nullptr, systemReason(errno)};
    return {std::make_unique<PosixSystemFile>(std::move(target), opened), {}};
}
