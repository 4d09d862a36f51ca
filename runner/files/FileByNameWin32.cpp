/*
 * Turns each UTF-8 name into UTF-16 and asks Windows which file it reaches and what kind it is, or
 * to create, replace or delete it. Identity and kind both rest on openToLookAt, whose handle is
 * closed again before the answer is returned. fileIdentity tries the file itself first and falls
 * back to its folder together with the upper-cased name.
 */
#include "FileByName.h"

#include "LinkTarget.h"
#include "Utf16Text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

// A file or a folder opened only to be looked at, whoever else has it open.
HANDLE openToLookAt(const std::wstring &path)
{
    // Access 0 asks for metadata only, so no right to read the contents is needed. Without
    // FILE_FLAG_BACKUP_SEMANTICS a folder could not be opened, and fileIdentity would find none
    // for a file not made yet.
    return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::optional<BY_HANDLE_FILE_INFORMATION> information(const std::wstring &path)
{
    const HANDLE file = openToLookAt(path);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool read = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!read)
        return std::nullopt;
    return info;
}

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION &info, std::wstring name)
{
    // The two 32-bit halves make one 64-bit index: high 2 and low 5 give 2 * 4294967296 + 5 =
    // 8589934597.
    return {info.dwVolumeSerialNumber,
            (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow, std::move(name)};
}

} // namespace

SystemPath systemPath(const std::string &path)
{
    return widen(path);
}

std::FILE *openFile(const std::string &path, const char *mode)
{
    return ::_wfopen(systemPath(path).c_str(), widen(mode).c_str());
}

std::optional<FileIdentity> fileIdentity(const std::string &path)
{
    const std::wstring wide = systemPath(path);
    if (const auto info = information(wide))
        return identityOf(*info, {});
    const std::filesystem::path name(wide);
    std::wstring folder = name.parent_path().wstring();
    // "C:" alone is the drive's current folder.
    if (folder.empty() || folder.back() == L':')
        folder += L".";
    std::wstring file = name.filename().wstring();
    const auto info = information(folder);
    if (file.empty() || !info)
        return std::nullopt;
    // Names differing only in case name one file.
    CharUpperBuffW(file.data(), DWORD(file.size()));
    return identityOf(*info, std::move(file));
}

FileKind fileKind(const std::string &path)
{
    const HANDLE file = openToLookAt(systemPath(path));
    if (file == INVALID_HANDLE_VALUE) {
        // Read before any other call can change it. A missing folder is a different error and
        // counts as Other, so openWhole then tries to open the name in place and reports why that
        // fails.
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? FileKind::Absent : FileKind::Other;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    // The tests run from left to right: a device such as NUL fails the first, and a folder, which
    // openToLookAt can open too, fails the last.
    const bool regular = GetFileType(file) == FILE_TYPE_DISK
                         && GetFileInformationByHandle(file, &info)
                         && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(file);
    return regular ? FileKind::Regular : FileKind::Other;
}

std::string finalPath(const std::string &path)
{
    return narrow(linkTarget(systemPath(path)));
}

std::FILE *createNewFile(const std::string &path)
{
    const int descriptor = ::_wopen(systemPath(path).c_str(),
                                    _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                    _S_IREAD | _S_IWRITE);
    if (descriptor < 0)
        return nullptr;
    std::FILE *file = ::_fdopen(descriptor, "wb");
    if (!file) {
        // Kept because _close may change errno. The close has to come before removeFile, since
        // Windows does not delete a file while this descriptor holds it open.
        const int error = errno;
        ::_close(descriptor);
        removeFile(path);
        errno = error;
    }
    return file;
}

std::string replaceFile(const std::string &from, const std::string &to)
{
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy;
    // a temporary beside its target stays on one volume.
    if (MoveFileExW(systemPath(from).c_str(), systemPath(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    return windowsErrorText(GetLastError());
}

void removeFile(const std::string &path)
{
    DeleteFileW(systemPath(path).c_str());
}
