#include "LibraryModule.h"

#include "Utf16Text.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

#include <windows.h>

namespace {

// A full path, so that Windows loads the file named rather than searching
// for a module of that name; and a file name without an extension ends in
// a dot, where Windows would otherwise add ".dll".
std::wstring fileToLoad(const std::string &path)
{
    const std::wstring given = widen(path);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            return given;
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length);
    }
    const std::size_t name = full.find_last_of(L"\\/");
    if (full.find(L'.', name == std::wstring::npos ? 0 : name) == std::wstring::npos)
        full += L'.';
    return full;
}

std::string modulePath(HMODULE module)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

// The system's reason, which may hold the file's place ("%1 is not a valid
// Win32 application."), without its full stop: more follows it.
std::string loadFailure(DWORD error, const std::string &file)
{
    std::string reason = windowsErrorText(error);
    for (std::size_t at = reason.find("%1"); at != std::string::npos;
         at = reason.find("%1", at + file.size()))
        reason.replace(at, 2, file);
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' '))
        reason.pop_back();
    return reason;
}

// The width of the code a DLL holds, by the machine its PE header names:
// 32 or 64; empty for a file that is no DLL of either, which loading then
// says more about.
std::optional<int> dllWidth(const std::wstring &file)
{
    std::ifstream in(file.c_str(), std::ios::binary);
    unsigned char dos[64] = {};
    if (!in.read(reinterpret_cast<char *>(dos), sizeof dos) || dos[0] != 'M' || dos[1] != 'Z')
        return std::nullopt;
    uint32_t peOffset = 0;
    std::memcpy(&peOffset, dos + 0x3C, sizeof peOffset);
    unsigned char pe[6] = {};
    if (!in.seekg(peOffset) || !in.read(reinterpret_cast<char *>(pe), sizeof pe)
        || std::memcmp(pe, "PE\0\0", 4) != 0)
        return std::nullopt;
    const unsigned machine = pe[4] | (pe[5] << 8);
    if (machine == IMAGE_FILE_MACHINE_I386)
        return 32;
    if (machine == IMAGE_FILE_MACHINE_AMD64 || machine == 0xAA64)
        return 64;
    return std::nullopt;
}

// The program loads DLLs of its own width alone; one of the other width
// is named as such, rather than by the system's "not a valid Win32
// application".
std::string otherWidth(const std::wstring &file)
{
    constexpr int ownWidth = sizeof(void *) * 8;
    const std::optional<int> width = dllWidth(file);
    if (!width || *width == ownWidth)
        return {};
    return "it is a " + std::to_string(*width) + "-bit DLL, and this morv2744-run is "
           + std::to_string(ownWidth) + "-bit, which loads " + std::to_string(ownWidth)
           + "-bit DLLs only";
}

std::wstring besideTheProgram(const std::string &name)
{
    std::wstring program(MAX_PATH, L'\0');
    const DWORD length =
        GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    program.resize(length);
    return program.substr(0, program.find_last_of(L"\\/") + 1) + widen(name);
}

} // namespace

const char *defaultLibraryName()
{
    return MORV2744_LIBRARY_NAME;
}

LibraryModule openLibraryModule(const std::string &path)
{
    // Windows' own order looks in the folder the program is started from
    // too, after its system folders: whoever can write a file there could
    // slip in a morv2744.dll of their own whenever the program's folder has
    // none. The library, and what it needs in turn, is looked for in the
    // program's folder and System32 alone, as Windows advises for a library
    // loaded at run time; a library given by its path, and what it needs,
    // in its own folder first. Those LOAD_LIBRARY_SEARCH_* flags came with
    // Windows 8 and an update to Windows 7 (which brought AddDllDirectory);
    // without them an empty DLL directory takes the current folder out of
    // Windows' own order.
    const std::wstring file = path.empty() ? besideTheProgram(defaultLibraryName())
                                           : fileToLoad(path);
    if (const std::string refusal = otherWidth(file); !refusal.empty())
        return {nullptr, {}, refusal};
    const bool searchFlags =
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory") != nullptr;
    if (!searchFlags)
        SetDllDirectoryW(L"");
    const DWORD byName = searchFlags ? LOAD_LIBRARY_SEARCH_DEFAULT_DIRS : 0;
    const DWORD byPath = searchFlags
                             ? LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
                             : LOAD_WITH_ALTERED_SEARCH_PATH;
    // A load must not wait for a click on a critical-error box: nobody is
    // there to make it in a CI job.
    DWORD errorMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &errorMode);
    const HMODULE module =
        path.empty() ? LoadLibraryExW(widen(defaultLibraryName()).c_str(), nullptr, byName)
                     : LoadLibraryExW(file.c_str(), nullptr, byPath);
    const DWORD error = GetLastError();
    SetThreadErrorMode(errorMode, nullptr);
    if (!module)
        return {nullptr, {}, loadFailure(error, path.empty() ? defaultLibraryName() : path)};
    return {std::shared_ptr<void>(module, [](void *loaded) {
                FreeLibrary(static_cast<HMODULE>(loaded));
            }),
            modulePath(module), {}};
}

AnyFunction libraryFunction(void *module, const char *name)
{
    // The exports carry the plain names, also the __stdcall ones of a
    // 32-bit library.
    return reinterpret_cast<AnyFunction>(GetProcAddress(static_cast<HMODULE>(module), name));
}
