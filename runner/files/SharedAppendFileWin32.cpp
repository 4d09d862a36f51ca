/*
 * Appends lines to a file that several processes may have open, taking turns by LockFileEx.
 * openSharedAppendFile hands its handle to a Win32SharedAppendFile, which closes it when
 * destroyed. Each append locks, measures, chooses a heading or a line end to go first, moves to
 * the measured end and writes. The handle is not opened for appending, so the position is set
 * explicitly, and it is right only while the lock keeps other writers out.
 */
#include "SharedAppendFile.h"

#include "Utf16Text.h"

#include <windows.h>

namespace {

// The whole file's lock, held while one line is appended: every runner takes
// it before it looks at the file's end. A range past the end may be locked,
// so the lock covers the lines still to come.
class FileLock
{
public:
    explicit FileLock(HANDLE file) : m_file(file)
    {
        // Without LOCKFILE_FAIL_IMMEDIATELY the call waits for its turn. The range starts at
        // offset 0, from the zeroed m_where, and unlocking must name the same range.
        m_locked = LockFileEx(m_file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &m_where);
        m_failure = m_locked ? 0 : GetLastError();
    }
    ~FileLock()
    {
        if (m_locked)
            UnlockFileEx(m_file, 0, MAXDWORD, MAXDWORD, &m_where);
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    DWORD failure() const { return m_failure; }

private:
    HANDLE m_file;
    OVERLAPPED m_where{};
    bool m_locked = false;
    DWORD m_failure = 0;
};

class Win32SharedAppendFile final : public SharedAppendFile
{
public:
    explicit Win32SharedAppendFile(HANDLE file) : m_file(file) {}
    ~Win32SharedAppendFile() override { CloseHandle(m_file); }
    Win32SharedAppendFile(const Win32SharedAppendFile &) = delete;
    Win32SharedAppendFile &operator=(const Win32SharedAppendFile &) = delete;

    std::string append(std::string_view heading, std::string_view line) override
    {
        // Declared first, so it is released last, after the write or the cut back on every return
        // path.
        const FileLock lock(m_file);
        if (lock.failure() != 0)
            return windowsErrorText(lock.failure());
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(m_file, &size))
            return windowsErrorText(GetLastError());
        std::string bytes;
        if (size.QuadPart == 0)
            bytes = heading;
        else if (lastByte(size) != '\n')
            bytes = "\r\n";
        bytes += line;
        // Under the lock the end stays where it is until this line is in.
        if (!SetFilePointerEx(m_file, size, nullptr, FILE_BEGIN))
            return windowsErrorText(GetLastError());
        DWORD written = 0;
        if (!WriteFile(m_file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)
            || written != bytes.size()) {
            // A short write can come with no error set, and a full disk is then given as the
            // reason. The code is taken before the cut back, whose calls may replace it.
            const DWORD error = written != bytes.size() && GetLastError() == ERROR_SUCCESS
                                    ? ERROR_DISK_FULL
                                    : GetLastError();
            // SetEndOfFile cuts at the current position, so the position must first go back to the
            // old size.
            SetFilePointerEx(m_file, size, nullptr, FILE_BEGIN);
            SetEndOfFile(m_file);
            return windowsErrorText(error);
        }
        return {};
    }

    bool empty() const override
    {
        LARGE_INTEGER size{};
        // Asked without the lock, so another process may write right after; append measures again
        // for itself. A failed query counts as not empty.
        return GetFileSizeEx(m_file, &size) && size.QuadPart == 0;
    }

private:
    char lastByte(LARGE_INTEGER size)
    {
        OVERLAPPED at{};
        // The size must not be 0, or the subtraction would wrap; append tests for that first. A
        // size of 4294967297 gives offset 4294967296, split into Offset 0 and OffsetHigh 1.
        const uint64_t offset = static_cast<uint64_t>(size.QuadPart) - 1;
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        char last = '\n';
        DWORD read = 0;
        // Reading at an offset still moves this synchronous handle's position, one reason append
        // sets it before writing. A failed read counts as a line feed, so no line end is added.
        return ReadFile(m_file, &last, 1, &read, &at) && read == 1 ? last : '\n';
    }

    HANDLE m_file;
};

} // namespace

OpenedSharedAppendFile openSharedAppendFile(const SystemPath &path)
{
    // OPEN_ALWAYS keeps what an existing file holds. Others may open it to read and write, but
    // FILE_SHARE_DELETE is left out, so it cannot be deleted or renamed while a runner has it
    // open.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {nullptr, windowsErrorText(GetLastError())};
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return {nullptr, "not a regular file, which a lock and a cut back need"};
    }
    return {std::make_unique<Win32SharedAppendFile>(file), {}};
}
