#include "RecordFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string systemReason(int error)
{
    return std::strerror(error);
}

// The last byte is read through a descriptor of its own, as the record's
// is for appending only; a file that cannot be read is taken to end after
// a line, as every file this program writes does.
FileEnd endOfRegularFile(const std::string &path, off_t size)
{
    if (size == 0)
        return FileEnd::Empty;
    const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader < 0)
        return FileEnd::LineEnd;
    char last = '\n';
    const bool read = ::pread(reader, &last, 1, size - 1) == 1;
    ::close(reader);
    return !read || last == '\n' ? FileEnd::LineEnd : FileEnd::MidLine;
}

class PosixRecordFile final : public RecordFile
{
public:
    PosixRecordFile(int descriptor, FileEnd end) : m_descriptor(descriptor), m_end(end) {}
    ~PosixRecordFile() override { ::close(m_descriptor); }
    PosixRecordFile(const PosixRecordFile &) = delete;
    PosixRecordFile &operator=(const PosixRecordFile &) = delete;

    std::string append(std::string_view bytes) override
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size());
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

    std::optional<uint64_t> size() const override
    {
        struct stat status{};
        if (::fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode))
            return std::nullopt;
        return static_cast<uint64_t>(status.st_size);
    }

    std::string truncate(uint64_t length) override
    {
        while (::ftruncate(m_descriptor, static_cast<off_t>(length)) != 0) {
            if (errno != EINTR)
                return systemReason(errno);
        }
        return {};
    }

    FileEnd endAtOpen() const override { return m_end; }

private:
    int m_descriptor;
    FileEnd m_end;
};

} // namespace

OpenedRecordFile openRecordFile(const SystemPath &path)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return {nullptr, systemReason(errno)};
    struct stat status{};
    if (::fstat(descriptor, &status) != 0) {
        const int error = errno;
        ::close(descriptor);
        return {nullptr, systemReason(error)};
    }
    // A pipe or a terminal has no size and counts as empty, so whoever
    // reads it gets the header too.
    const FileEnd end =
        S_ISREG(status.st_mode) ? endOfRegularFile(path, status.st_size) : FileEnd::Empty;
    return {std::make_unique<PosixRecordFile>(descriptor, end), {}};
}
