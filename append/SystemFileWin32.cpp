#include "SystemFile.h"

#include "LinkTarget.h"
#include "Utf16Text.h"

#include <windows.h>

namespace {

struct OpenedHandle
{
    HANDLE handle = INVALID_HANDLE_VALUE;   // invalid when the file could not be opened
    bool created = false;
};

// Opened for reading too, to see how the file ends, and shared with every
// other program appending to it; made when it is not there.
OpenedHandle openHandle(const SystemPath &path)
{
    for (;;) {
        OpenedHandle opened;
        opened.handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        opened.created = opened.handle != INVALID_HANDLE_VALUE;
        if (opened.created || GetLastError() != ERROR_FILE_EXISTS)
            return opened;
        opened.handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        // Removed again between the two: made anew on the next round.
        if (opened.handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_NOT_FOUND)
            return opened;
    }
}

class Win32SystemFile final : public SystemFile
{
public:
    Win32SystemFile(SystemPath path, OpenedHandle opened)
        : m_path(std::move(path)), m_file(opened.handle), m_created(opened.created),
          m_regular(GetFileType(m_file) == FILE_TYPE_DISK)
    {
    }
    ~Win32SystemFile() override { close(); }
    Win32SystemFile(const Win32SystemFile &) = delete;
    Win32SystemFile &operator=(const Win32SystemFile &) = delete;

    bool isRegular() const override { return m_regular; }
    bool created() const override { return m_created; }

    // The whole file, and past its end, so that the lock covers the rows
    // still to come.
    std::string lock() override
    {
        OVERLAPPED whole{};
        if (!LockFileEx(m_file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole))
            return windowsErrorText(GetLastError());
        return {};
    }

    void unlock() override
    {
        OVERLAPPED whole{};
        UnlockFileEx(m_file, 0, MAXDWORD, MAXDWORD, &whole);
    }

    std::optional<uint64_t> size() const override
    {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(m_file, &size))
            return std::nullopt;
        return static_cast<uint64_t>(size.QuadPart);
    }

    std::optional<char> byteAt(uint64_t offset) const override
    {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        char byte = 0;
        DWORD read = 0;
        if (!ReadFile(m_file, &byte, 1, &read, &at) || read != 1)
            return std::nullopt;
        return byte;
    }

    // At the end as it stands now: under the lock it stays there until the
    // row is in. A write the system takes in part goes on with the rest.
    std::string write(std::string_view bytes) override
    {
        const LARGE_INTEGER none{};
        if (m_regular && !SetFilePointerEx(m_file, none, nullptr, FILE_END))
            return windowsErrorText(GetLastError());
        while (!bytes.empty()) {
            DWORD written = 0;
            const DWORD size
                = bytes.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes.size());
            if (!WriteFile(m_file, bytes.data(), size, &written, nullptr))
                return windowsErrorText(GetLastError());
            if (written == 0)
                return windowsErrorText(ERROR_DISK_FULL);
            bytes.remove_prefix(written);
        }
        return {};
    }

    std::string truncate(uint64_t length) override
    {
        LARGE_INTEGER end{};
        end.QuadPart = static_cast<LONGLONG>(length);
        if (!SetFilePointerEx(m_file, end, nullptr, FILE_BEGIN) || !SetEndOfFile(m_file))
            return windowsErrorText(GetLastError());
        return {};
    }

    // Windows removes no file another program has open, as every program
    // appending to it has: the name goes once this handle is closed, and
    // only if no other is open then.
    void remove() override { m_removeWhenClosed = true; }

    std::string close() override
    {
        if (m_file == INVALID_HANDLE_VALUE)
            return {};
        const bool closed = CloseHandle(m_file);
        const DWORD error = GetLastError();
        m_file = INVALID_HANDLE_VALUE;
        if (m_removeWhenClosed)
            DeleteFileW(m_path.c_str());
        return closed ? std::string() : windowsErrorText(error);
    }

private:
    SystemPath m_path;   // the file itself, at the end of the links
    HANDLE m_file;
    bool m_created;
    bool m_regular;
    bool m_removeWhenClosed = false;
};

} // namespace

OpenedSystemFile openSystemFile(const SystemPath &path)
{
    SystemPath target = linkTarget(path);
    const OpenedHandle opened = openHandle(target);
    if (opened.handle == INVALID_HANDLE_VALUE)
        return {nullptr, windowsErrorText(GetLastError())};
    return {std::make_unique<Win32SystemFile>(std::move(target), opened), {}};
}
