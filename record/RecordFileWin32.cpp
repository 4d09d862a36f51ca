#include "RecordFile.h"

#include "Utf16Text.h"

#include <windows.h>

#include <utility>

namespace {

// The last byte is read through a handle of its own, as the record's is for
// appending only; a file that cannot be read is taken to end after a line,
// as every file this program writes does.
FileEnd endOfFile(const SystemPath &path, LONGLONG size)
{
    if (size == 0)
        return FileEnd::Empty;
    const HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (reader == INVALID_HANDLE_VALUE)
        return FileEnd::LineEnd;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(size - 1);
    at.OffsetHigh = static_cast<DWORD>((size - 1) >> 32);
    char last = '\n';
    DWORD read = 0;
    const bool readLast = ReadFile(reader, &last, 1, &read, &at) && read == 1;
    CloseHandle(reader);
    return !readLast || last == '\n' ? FileEnd::LineEnd : FileEnd::MidLine;
}

class Win32RecordFile final : public RecordFile
{
public:
    Win32RecordFile(HANDLE file, SystemPath path, FileEnd end)
        : m_file(file), m_path(std::move(path)), m_end(end)
    {
    }
    ~Win32RecordFile() override { CloseHandle(m_file); }
    Win32RecordFile(const Win32RecordFile &) = delete;
    Win32RecordFile &operator=(const Win32RecordFile &) = delete;

    std::string append(std::string_view bytes) override
    {
        while (!bytes.empty()) {
            DWORD written = 0;
            const DWORD size = bytes.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes.size());
            if (!WriteFile(m_file, bytes.data(), size, &written, nullptr))
                return windowsErrorText(GetLastError());
            if (written == 0)
                return windowsErrorText(ERROR_DISK_FULL);
            bytes.remove_prefix(written);
        }
        return {};
    }

    std::optional<uint64_t> size() const override
    {
        LARGE_INTEGER size{};
        if (GetFileType(m_file) != FILE_TYPE_DISK || !GetFileSizeEx(m_file, &size))
            return std::nullopt;
        return static_cast<uint64_t>(size.QuadPart);
    }

    // The record's own handle may only append, so the file is opened once
    // more to be cut.
    std::string truncate(uint64_t length) override
    {
        const HANDLE cutter = CreateFileW(m_path.c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (cutter == INVALID_HANDLE_VALUE)
            return windowsErrorText(GetLastError());
        LARGE_INTEGER end{};
        end.QuadPart = static_cast<LONGLONG>(length);
        const bool cut = SetFilePointerEx(cutter, end, nullptr, FILE_BEGIN) && SetEndOfFile(cutter);
        const DWORD error = GetLastError();
        CloseHandle(cutter);
        return cut ? std::string() : windowsErrorText(error);
    }

    FileEnd endAtOpen() const override { return m_end; }

private:
    HANDLE m_file;
    SystemPath m_path;
    FileEnd m_end;
};

} // namespace

// Opened for appending only: every write lands at the end of the file, even
// with another program appending to it too.
OpenedRecordFile openRecordFile(const SystemPath &path)
{
    const HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {nullptr, windowsErrorText(GetLastError())};
    LARGE_INTEGER size{};
    const bool sized = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size);
    const FileEnd end = sized ? endOfFile(path, size.QuadPart) : FileEnd::Empty;
    return {std::make_unique<Win32RecordFile>(file, path, end), {}};
}
