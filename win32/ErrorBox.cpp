/*
 * Derives the program's name from its file path and shows error messages under that name.
 */
#include "ErrorBox.h"

#include "ProgramPath.h"
#include "WideText.h"

std::wstring programName()
{
    const std::wstring path = programPath();
    const std::size_t folderEnd = path.find_last_of(L"\\/");
    std::wstring name = folderEnd == std::wstring::npos ? path : path.substr(folderEnd + 1);
    const std::size_t extension = name.find_last_of(L'.');
    // A dot in first place is part of the name, not the start of an extension.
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
        // Needs no allocation of its own: the text is a literal, and a null title makes Windows
        // use its standard one.
        MessageBoxW(owner, L"Out of memory", nullptr, MB_OK | MB_ICONERROR);
    }
}
