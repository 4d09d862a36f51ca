#include "LibraryText.h"

#include <windows.h>

#include <climits>
#include <stdexcept>
#include <system_error>

namespace {

// The conversion functions take lengths as int; explicit lengths, never -1,
// so that a zero byte is converted like any other instead of ending the text.
int checkedLength(std::size_t size)
{
    if (size > INT_MAX)
        throw std::length_error("A library text is too long to convert.");
    return static_cast<int>(size);
}

[[noreturn]] void throwLastError()
{
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
}

// Without MB_ERR_INVALID_CHARS every byte the ANSI code page leaves undefined
// is mapped by the system itself, as everywhere else on Windows, rather than
// failing the whole text.
std::wstring ansiToUtf16(std::string_view bytes)
{
    const int byteCount = checkedLength(bytes.size());
    const int unitCount = MultiByteToWideChar(CP_ACP, 0, bytes.data(), byteCount, nullptr, 0);
    if (unitCount == 0)
        throwLastError();
    std::wstring units(static_cast<std::size_t>(unitCount), L'\0');
    if (MultiByteToWideChar(CP_ACP, 0, bytes.data(), byteCount, units.data(), unitCount) == 0)
        throwLastError();
    return units;
}

std::string utf16ToUtf8(const std::wstring &units)
{
    const int unitCount = checkedLength(units.size());
    const int byteCount =
        WideCharToMultiByte(CP_UTF8, 0, units.data(), unitCount, nullptr, 0, nullptr, nullptr);
    if (byteCount == 0)
        throwLastError();
    std::string utf8(static_cast<std::size_t>(byteCount), '\0');
    if (WideCharToMultiByte(CP_UTF8, 0, units.data(), unitCount, utf8.data(), byteCount, nullptr,
                            nullptr)
        == 0)
        throwLastError();
    return utf8;
}

} // namespace

std::string libraryTextToUtf8(std::string_view bytes)
{
    // Both conversions fail on an empty input rather than give an empty one.
    if (bytes.empty())
        return {};
    return utf16ToUtf8(ansiToUtf16(bytes));
}
