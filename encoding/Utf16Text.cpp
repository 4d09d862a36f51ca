/*
 * Converts between UTF-8 and UTF-16 with the Windows API and fetches the system's error messages.
 * widen and narrow each call their API function twice, first without an output buffer to learn the
 * length, then to fill a string of exactly that length. A zero from either call is thrown as a
 * std::system_error carrying the last error code.
 */
#include "Utf16Text.h"

#include <windows.h>

#include <climits>
#include <stdexcept>
#include <system_error>

namespace {

// The conversion functions take lengths as int; explicit lengths, never -1,
// so that a zero character is converted like any other instead of ending the
// text.
int checkedLength(std::size_t size)
{
    if (size > INT_MAX)
        throw std::length_error("A text is too long to convert.");
    return static_cast<int>(size);
}

[[noreturn]] void throwLastError()
{
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
}

} // namespace

// Both conversions fail on an empty input rather than give an empty output.
std::wstring widen(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int byteCount = checkedLength(utf8.size());
    // With flags 0 an invalid sequence becomes a replacement character; MB_ERR_INVALID_CHARS would
    // make the call fail instead.
    const int unitCount = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), byteCount, nullptr, 0);
    if (unitCount == 0)
        throwLastError();
    std::wstring utf16(static_cast<std::size_t>(unitCount), L'\0');
    if (MultiByteToWideChar(CP_UTF8, 0, utf8.data(), byteCount, utf16.data(), unitCount) == 0)
        throwLastError();
    return utf16;
}

std::string narrow(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int unitCount = checkedLength(utf16.size());
    const int byteCount =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), unitCount, nullptr, 0, nullptr, nullptr);
    if (byteCount == 0)
        throwLastError();
    std::string utf8(static_cast<std::size_t>(byteCount), '\0');
    if (WideCharToMultiByte(CP_UTF8, 0, utf16.data(), unitCount, utf8.data(), byteCount, nullptr,
                            nullptr)
        == 0)
        throwLastError();
    return utf8;
}

std::string windowsErrorText(unsigned long error)
{
    wchar_t *text = nullptr;
    // With ALLOCATE_BUFFER the system stores the address of its own buffer in text, hence the cast
    // of a pointer to a pointer. IGNORE_INSERTS leaves placeholders such as %1 in the message,
    // since no arguments are passed for them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    // If the system has no message, length is 0 and text is still null: reason is then empty,
    // LocalFree does nothing and the numbered fallback below is returned.
    std::wstring reason(text, length);
    LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r'))
        reason.pop_back();
    if (reason.empty())
        return "System error " + std::to_string(error);
    return narrow(reason);
}
