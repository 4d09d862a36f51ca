/*
 * Appends lines to a file that several processes may have open, taking turns by flock.
 * openSharedAppendFile hands its descriptor to a PosixSharedAppendFile, which closes it when
 * destroyed. Each append takes the lock, measures the file, puts a heading or a line end before
 * the line where needed, and writes. The measured size decides what goes first and is also the
 * length a failed write is cut back to, so it must be read under the lock.
 */
#include "SharedAppendFile.h"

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

// The file's advisory lock, held while one line is appended: every runner
// takes it before it looks at the file's end.
class FileLock
{
public:
    explicit FileLock(int descriptor) : m_descriptor(descriptor)
    {
        // The conditional is evaluated before the assignment: m_failure becomes 0 once the lock is
        // taken, or else errno. A signal's EINTR tries again; another error ends the loop and is
        // left for failure() to tell.
        while ((m_failure = ::flock(m_descriptor, LOCK_EX) == 0 ? 0 : errno) == EINTR) {
        }
    }
    ~FileLock()
    {
        if (m_failure == 0)
            ::flock(m_descriptor, LOCK_UN);
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    int failure() const { return m_failure; }

private:
    int m_descriptor;
    int m_failure = 0;
};

class PosixSharedAppendFile final : public SharedAppendFile
{
public:
    explicit PosixSharedAppendFile(int descriptor) : m_descriptor(descriptor) {}
    ~PosixSharedAppendFile() override { ::close(m_descriptor); }
    PosixSharedAppendFile(const PosixSharedAppendFile &) = delete;
    PosixSharedAppendFile &operator=(const PosixSharedAppendFile &) = delete;

    std::string append(std::string_view heading, std::string_view line) override
    {
        // Declared first, so it is released last, after the write or the cut back on every return
        // path.
        const FileLock lock(m_descriptor);
        if (lock.failure() != 0)
            return systemReason(lock.failure());
        struct stat status{};
        if (::fstat(m_descriptor, &status) != 0)
            return systemReason(errno);
        std::string bytes;
        // With 120 bytes in the file, pread looks at byte 119. If that is not a line feed, the new
        // line starts after "\r\n"; if it cannot be read, last keeps its '\n' and nothing is put
        // in between.
        if (status.st_size == 0)
            bytes = heading;
        else if (char last = '\n'; ::pread(m_descriptor, &last, 1, status.st_size - 1) == 1
                                   && last != '\n')
            bytes = "\r\n";
        bytes += line;
        // O_APPEND puts the bytes at the end, where the file stands under
        // the lock; one write, so a reader without the lock sees the line
        // whole or not at all on a local file system.
        std::string_view rest = bytes;
        // write may take only part of the bytes, so the loop goes on with the rest while the lock
        // is still held.
        while (!rest.empty()) {
            const ssize_t written = ::write(m_descriptor, rest.data(), rest.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                // A write of 0 bytes sets no errno, so a full disk is given as the reason. It is
                // kept before cutBack, whose ftruncate may change errno.
                const int reason = written < 0 ? errno : ENOSPC;
                cutBack(status.st_size);
                return systemReason(reason);
            }
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        return {};
    }

    bool empty() const override
    {
        struct stat status{};
        // Asked without the lock, so another process may write right after; append measures again
        // for itself. A failed fstat counts as not empty.
        return ::fstat(m_descriptor, &status) == 0 && status.st_size == 0;
    }

private:
    void cutBack(off_t length)
    {
        while (::ftruncate(m_descriptor, length) != 0 && errno == EINTR) {
        }
    }

    int m_descriptor;
};

} // namespace

OpenedSharedAppendFile openSharedAppendFile(const SystemPath &path)
{
    // Reading is needed as well as writing, for the look at the last byte.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return {nullptr, systemReason(errno)};
    struct stat status{};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return {nullptr, "not a regular file, which a lock and a cut back need"};
    }
    return {std::make_unique<PosixSharedAppendFile>(descriptor), {}};
}
