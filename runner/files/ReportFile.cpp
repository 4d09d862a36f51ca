#include "ReportFile.h"

#include "AppendFile.h"
#include "FileByName.h"
#include "ReportTemporary.h"

#include <cerrno>
#include <cstring>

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

// Lines appended as the run goes, by the one way of appending: this run is
// the file's only writer once it has emptied it, so its length is counted
// rather than asked of the system at every line.
class AsItGoesFile final : public ReportFile
{
public:
    AsItGoesFile(std::unique_ptr<AppendFile> file, std::string path, std::string what,
                 ReportErrors &errors)
        : ReportFile(std::move(what), errors), m_file(std::move(file)), m_path(std::move(path))
    {
    }

    std::string start() override
    {
        if (const std::optional<AppendFailure> failure = m_file->start())
            return "Cannot empty \"" + m_path + "\": " + failure->reason;
        return {};
    }

    void discard() override { m_file->discard(); }

private:
    // A line written in part is cut back, so that the file holds only whole
    // lines.
    std::string put(std::string_view bytes) override
    {
        const std::optional<AppendFailure> failure = m_file->append(bytes);
        if (!failure)
            return {};
        if (!failure->cutFailure.empty())
            return failure->reason + "; its last line may be incomplete: " + failure->cutFailure;
        return failure->reason;
    }

    std::string finish(bool) override { return m_file->close(); }

    std::unique_ptr<AppendFile> m_file;
    std::string m_path;
};

// Written beside its target and renamed over it; TEMPORARY empty for a
// device, written in place. The report is handed to the system as it is
// written, in one piece, unbuffered: a write that fails says so itself, and
// the report is then never renamed over the one before, whatever the close
// says afterwards.
class WholeFile final : public ReportFile
{
public:
    WholeFile(std::FILE *file, std::string temporary, std::string target, std::string what,
              ReportErrors &errors)
        : ReportFile(std::move(what), errors), m_file(file), m_temporary(std::move(temporary)),
          m_target(std::move(target))
    {
        std::setvbuf(m_file, nullptr, _IONBF, 0);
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

// Each line goes to the system as it is written, so a killed run leaves
// every line before, and a failed write is known at once.
ReportFile::Opened ReportFile::openAsItGoes(const std::string &path, std::string what,
                                            ReportErrors &errors)
{
    AppendFile::Opened opened = AppendFile::open(systemPath(path), Sharing::Alone, {});
    if (!opened.file)
        return {nullptr, "Cannot create \"" + path + "\": " + opened.failure};
    return {std::make_unique<AsItGoesFile>(std::move(opened.file), path, std::move(what), errors),
            {}};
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
    removeLeftTemporaries(target);
    const std::string temporary = reportTemporary(target);
    std::FILE *file = createNewFile(temporary);
    if (!file) {
        const std::string reason = std::strerror(errno);
        return {nullptr, "Cannot create \"" + path + "\" (written first as \"" + temporary
                             + "\"): " + reason};
    }
    return {std::make_unique<WholeFile>(file, temporary, target, std::move(what), errors), {}};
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
