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

class PosixRecordFile final : public RecordFile
{
public:
    PosixRecordFile(int descriptor, bool wasEmpty) : m_descriptor(descriptor), m_wasEmpty(wasEmpty)
    {
    }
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

    bool wasEmpty() const override { return m_wasEmpty; }

private:
    int m_descriptor;
    bool m_wasEmpty;
};

} // namespace

OpenedRecordFile openRecordFile(const SystemPath &path)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return {nullptr, systemReason(errno)};
    // A pipe or a terminal has no size and counts as empty, so whoever
    // reads it gets the header too.
    struct stat status{};
    if (::fstat(descriptor, &status) != 0) {
        const int error = errno;
        ::close(descriptor);
        return {nullptr, systemReason(error)};
    }
    return {std::make_unique<PosixRecordFile>(descriptor, status.st_size == 0), {}};
}
