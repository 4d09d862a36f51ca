#include "ErrorBox.h"

#include "WideText.h"

std::wstring programName()
{
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())))
           == path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    const std::size_t folderEnd = path.find_last_of(L"\\/");
    std::wstring name = folderEnd == std::wstring::npos ? path : path.substr(folderEnd + 1);
    const std::size_t extension = name.find_last_of(L'.');
    if (extension != std::wstring::npos && extension > 0)
        name.resize(extension);
    return name;
}

void showStandardErrorBox(HWND owner, std::string_view utf8Message) noexcept
{
    try {
        MessageBoxW(owner, widen(utf8Message).c_str(), programName().c_str(),
                    MB_OK | MB_ICONERROR);
    } catch (...) {
        MessageBoxW(owner, L"Out of memory", nullptr, MB_OK | MB_ICONERROR);
    }
}
