#pragma once

#include <windows.h>

#include <string>

// The running program's file, however long its path.
inline std::wstring programPath()
{
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())))
           == path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    return path;
}
