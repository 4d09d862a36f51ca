#include "AppendFile.h"

#include <utility>

namespace {

// The file's lock for as long as this lives, when TAKE says it is wanted.
class HeldLock
{
public:
    HeldLock(SystemFile &file, bool take)
        : m_file(file), m_failure(take ? file.lock() : std::string()),
          m_held(take && m_failure.empty())
    {
    }
    ~HeldLock()
    {
        if (m_held)
            m_file.unlock();
    }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

    const std::string &failure() const { return m_failure; }

private:
    SystemFile &m_file;
    std::string m_failure;
    bool m_held;
};

std::string_view lineEndOf(std::string_view row)
{
    return row.ends_with("\r\n") ? "\r\n" : "\n";
}

AppendFailure unmeasured()
{
    return {"the system did not tell the file's length", {}};
}

} // namespace

AppendFile::Opened AppendFile::open(const SystemPath &path, Sharing sharing, std::string heading)
{
    OpenedSystemFile opened = openSystemFile(path);
    if (!opened.file)
        return {nullptr, std::move(opened.failure)};
    return {std::make_unique<AppendFile>(std::move(opened.file), sharing, std::move(heading)), {}};
}

AppendFile::AppendFile(std::unique_ptr<SystemFile> file, Sharing sharing, std::string heading)
    : m_file(std::move(file)), m_sharing(sharing), m_heading(std::move(heading))
{
}

AppendFile::~AppendFile() = default;

bool AppendFile::isRegular() const
{
    return m_file->isRegular();
}

std::optional<AppendFailure> AppendFile::start()
{
    // A pipe or a terminal counts as empty, so that whoever reads it gets
    // the heading too.
    if (!m_file->isRegular()) {
        if (std::string reason = m_file->write(m_heading); !reason.empty())
            return AppendFailure{std::move(reason), {}};
        m_written += m_heading.size();
        return std::nullopt;
    }
    if (m_sharing == Sharing::Alone) {
        if (std::string reason = m_file->truncate(0); !reason.empty())
            return AppendFailure{std::move(reason), {}};
        m_length = 0;
        return appendAt(0, {});
    }
    const HeldLock lock(*m_file, true);
    if (!lock.failure().empty())
        return AppendFailure{lock.failure(), {}};
    const std::optional<uint64_t> length = m_file->size();
    if (!length)
        return unmeasured();
    return *length == 0 ? appendAt(0, {}) : std::nullopt;
}

std::optional<AppendFailure> AppendFile::append(std::string_view row)
{
    if (!m_file->isRegular()) {
        if (std::string reason = m_file->write(row); !reason.empty())
            return AppendFailure{std::move(reason), {}};
        m_written += row.size();
        return std::nullopt;
    }
    const HeldLock lock(*m_file, m_sharing == Sharing::Shared);
    if (!lock.failure().empty())
        return AppendFailure{lock.failure(), {}};
    const std::optional<uint64_t> length
        = m_sharing == Sharing::Alone && m_length ? m_length : m_file->size();
    if (!length)
        return unmeasured();
    return appendAt(*length, row);
}

std::string AppendFile::close()
{
    return m_file->close();
}

void AppendFile::discard()
{
    if (m_file->isRegular() && m_file->created()) {
        const HeldLock lock(*m_file, true);
        if (lock.failure().empty() && m_file->size() == m_written)
            m_file->remove();
    }
    m_file->close();
}

std::string AppendFile::before(uint64_t length, std::string_view row) const
{
    if (length == 0)
        return m_heading;
    // A file written alone holds only the whole lines this program wrote.
    if (m_sharing == Sharing::Alone || row.empty())
        return {};
    // A file that cannot be read is taken to end after a line, as every
    // file this program writes does.
    const std::optional<char> last = m_file->byteAt(length - 1);
    return last && *last != '\n' ? std::string(lineEndOf(row)) : std::string();
}

std::optional<AppendFailure> AppendFile::appendAt(uint64_t length, std::string_view row)
{
    std::string joined = before(length, row);
    std::string_view bytes = row;
    if (!joined.empty()) {
        joined += row;
        bytes = joined;
    }
    if (bytes.empty())
        return std::nullopt;
    if (std::string reason = m_file->write(bytes); !reason.empty()) {
        // What reached the file would be glued to whatever is appended next,
        // by this program or another: the file is only ever appended to, and
        // under the lock nobody else has written since LENGTH was measured,
        // so cutting it back there loses nothing else.
        return AppendFailure{std::move(reason), m_file->truncate(length)};
    }
    m_written += bytes.size();
    if (m_sharing == Sharing::Alone)
        m_length = length + bytes.size();
    return std::nullopt;
}
