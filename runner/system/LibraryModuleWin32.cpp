#include "LibraryModule.h"

#include "Utf16Text.h"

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
                     : LoadLibraryExW(fileToLoad(path).c_str(), nullptr, byPath);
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
