#include "RecordFile.h"

#include "Utf16Text.h"

#include <windows.h>

namespace {

std::string systemReason(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring reason(text, length);
    LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r'))
        reason.pop_back();
    if (reason.empty())
        return "System error " + std::to_string(error);
    return narrow(reason);
}

class Win32RecordFile final : public RecordFile
{
public:
    Win32RecordFile(HANDLE file, bool wasEmpty) : m_file(file), m_wasEmpty(wasEmpty) {}
    ~Win32RecordFile() override { CloseHandle(m_file); }
    Win32RecordFile(const Win32RecordFile &) = delete;
    Win32RecordFile &operator=(const Win32RecordFile &) = delete;

    std::string append(std::string_view bytes) override
    {
        while (!bytes.empty()) {
            DWORD written = 0;
            const DWORD size = bytes.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes.size());
            if (!WriteFile(m_file, bytes.data(), size, &written, nullptr))
                return systemReason(GetLastError());
            if (written == 0)
                return systemReason(ERROR_DISK_FULL);
            bytes.remove_prefix(written);
        }
        return {};
    }

    bool wasEmpty() const override { return m_wasEmpty; }

private:
    HANDLE m_file;
    bool m_wasEmpty;
};

} // namespace

// Opened for appending only: every write lands at the end of the file, even
// with another program appending to it too.
OpenedRecordFile openRecordFile(const SystemPath &path)
{
    const HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {nullptr, systemReason(GetLastError())};
    LARGE_INTEGER size{};
    const bool sized = GetFileSizeEx(file, &size);
    return {std::make_unique<Win32RecordFile>(file, !sized || size.QuadPart == 0), {}};
}
