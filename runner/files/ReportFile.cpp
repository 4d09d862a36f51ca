#include "ReportFile.h"

#include "FileByName.h"

#include <cerrno>
#include <cstring>
#include <optional>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

std::string lastReason(const char *otherwise)
{
    return errno != 0 ? std::strerror(errno) : otherwise;
}

std::string cannotCreate(const std::string &path)
{
    return "Cannot create \"" + path + "\": " + std::strerror(errno);
}

class AsItGoesFile final : public ReportFile
{
public:
    AsItGoesFile(std::FILE *file, std::string path, bool created, std::string what,
                 ReportErrors &errors)
        : ReportFile(std::move(what), errors), m_file(file), m_path(std::move(path)),
          m_created(created)
    {
    }
    ~AsItGoesFile() override
    {
        if (m_file)
            std::fclose(m_file);
    }

    std::string start() override
    {
        if (!regularFileSize(m_file))
            return {};
        const std::string failure = truncateFile(m_file, 0);
        if (!failure.empty())
            return "Cannot empty \"" + m_path + "\": " + failure;
        m_length = 0;
        return {};
    }

    void discard() override
    {
        if (!m_file)
            return;
        std::fclose(m_file);
        m_file = nullptr;
        if (m_created)
            removeFile(m_path);
    }

private:
    // A line written in part would be glued to whatever comes next, by this
    // run or by a reader's own appends: the file is only ever appended to,
    // so cutting it back to its length before the write loses nothing else.
    // That length is counted here rather than asked of the system at every
    // line: the run is the file's only writer.
    std::string put(std::string_view bytes) override
    {
        errno = 0;
        if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) == bytes.size()) {
            if (m_length)
                *m_length += bytes.size();
            return {};
        }
        std::string reason = lastReason("the write was cut short");
        if (m_length) {
            const std::string cut = truncateFile(m_file, *m_length);
            if (!cut.empty())
                reason += "; its last line may be incomplete: " + cut;
        }
        return reason;
    }

    std::string finish(bool) override
    {
        errno = 0;
        const bool closed = std::fclose(m_file) == 0;
        m_file = nullptr;
        return closed ? std::string() : lastReason("it could not be closed");
    }

    std::FILE *m_file;
    std::string m_path;
    bool m_created;
    // The file's length once emptied; none for a file without one (a pipe).
    std::optional<uint64_t> m_length;
};

// Written beside its target and renamed over it; TEMPORARY empty for a
// device, written in place.
class WholeFile final : public ReportFile
{
public:
    WholeFile(std::FILE *file, std::string temporary, std::string target, std::string what,
              ReportErrors &errors)
        : ReportFile(std::move(what), errors), m_file(file), m_temporary(std::move(temporary)),
          m_target(std::move(target))
    {
    }
    ~WholeFile() override { discard(); }

    void discard() override
    {
        if (!m_file)
            return;
        std::fclose(m_file);
        m_file = nullptr;
        removeTemporary();
    }

private:
    std::string put(std::string_view bytes) override
    {
        errno = 0;
        if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) == bytes.size())
            return {};
        return lastReason("the write was cut short");
    }

    std::string finish(bool complete) override
    {
        errno = 0;
        const bool closed = std::fclose(m_file) == 0;
        m_file = nullptr;
        std::string failure = closed ? std::string() : lastReason("it could not be closed");
        if (complete && failure.empty() && !m_temporary.empty())
            failure = replaceFile(m_temporary, m_target);
        if (!complete || !failure.empty())
            removeTemporary();
        return failure;
    }

    void removeTemporary()
    {
        if (!m_temporary.empty())
            removeFile(m_temporary);
    }

    std::FILE *m_file;
    std::string m_temporary;
    std::string m_target;
};

class StandardOutput final : public ReportFile
{
public:
    StandardOutput(std::ostream &out, std::string what, ReportErrors &errors)
        : ReportFile(std::move(what), errors), m_out(out)
    {
    }

    void discard() override {}
    bool isStandardOutput() const override { return true; }

private:
    std::string put(std::string_view bytes) override
    {
        errno = 0;
        m_out.write(bytes.data(), std::streamsize(bytes.size()));
        m_out.flush();
        return m_out ? std::string() : lastReason("standard output took no more");
    }

    std::string finish(bool) override { return {}; }

    std::ostream &m_out;
};

} // namespace

ReportFile::Opened ReportFile::openAsItGoes(const std::string &path, std::string what,
                                            ReportErrors &errors)
{
    const bool created = fileKind(path) == FileKind::Absent;
    std::FILE *file = openFile(path, "ab");
    if (!file)
        return {nullptr, cannotCreate(path)};
    // Each line goes to the system as it is written, so a killed run leaves
    // every line before, and a failed write is known at once.
    std::setvbuf(file, nullptr, _IONBF, 0);
    return {std::make_unique<AsItGoesFile>(file, path, created, std::move(what), errors), {}};
}

ReportFile::Opened ReportFile::openWhole(const std::string &path, std::string what,
                                         ReportErrors &errors)
{
    const std::string target = finalPath(path);
    if (fileKind(target) == FileKind::Other) {
        std::FILE *file = openFile(target, "wb");
        if (!file)
            return {nullptr, cannotCreate(path)};
        return {std::make_unique<WholeFile>(file, std::string(), target, std::move(what), errors),
                {}};
    }
    // A name of its own, should an earlier run have left one behind.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary
            = target + ".new" + (attempt == 0 ? std::string() : "-" + std::to_string(attempt));
        if (std::FILE *file = createNewFile(temporary))
            return {std::make_unique<WholeFile>(file, temporary, target, std::move(what), errors),
                    {}};
        if (errno != EEXIST)
            break;
    }
    return {nullptr, cannotCreate(path)};
}

std::unique_ptr<ReportFile> ReportFile::standardOutput(std::ostream &out, std::string what,
                                                       ReportErrors &errors)
{
#ifdef _WIN32
    ::_setmode(::_fileno(stdout), _O_BINARY);
#endif
    return std::make_unique<StandardOutput>(out, std::move(what), errors);
}

void ReportFile::write(std::string_view bytes)
{
    if (m_failed || m_closed)
        return;
    if (const std::string reason = put(bytes); !reason.empty())
        fail(reason);
}

void ReportFile::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (const std::string reason = finish(!m_failed); !reason.empty() && !m_failed)
        fail(reason);
}

void ReportFile::fail(const std::string &reason)
{
    m_failed = true;
    m_errors.failed("writing " + m_what + " failed: " + reason + "; the report is incomplete");
}
