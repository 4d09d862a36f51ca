#include "LibraryText.h"

#include "Utf16Text.h"

#include <windows.h>

#include <climits>
#include <stdexcept>
#include <system_error>

namespace {

// Without MB_ERR_INVALID_CHARS every byte the ANSI code page leaves undefined
// is mapped by the system itself, as everywhere else on Windows, rather than
// failing the whole text. The length is explicit, so that a zero byte is
// converted like any other.
std::wstring ansiToUtf16(std::string_view bytes)
{
    if (bytes.size() > INT_MAX)
        throw std::length_error("A library text is too long to convert.");
    const int byteCount = static_cast<int>(bytes.size());
    const int unitCount = MultiByteToWideChar(CP_ACP, 0, bytes.data(), byteCount, nullptr, 0);
    std::wstring units(static_cast<std::size_t>(unitCount), L'\0');
    if (unitCount == 0
        || MultiByteToWideChar(CP_ACP, 0, bytes.data(), byteCount, units.data(), unitCount) == 0)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
    return units;
}

} // namespace

std::string libraryTextToUtf8(std::string_view bytes)
{
    // The conversion fails on an empty input rather than give an empty one.
    if (bytes.empty())
        return {};
    return narrow(ansiToUtf16(bytes));
}

const char *libraryTextCodePage()
{
    return "the system's ANSI code page";
}
