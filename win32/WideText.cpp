/*
 * Converts text between UTF-8 and the UTF-16 of the Windows calls, and reads a window's text. Both
 * converters ask the system twice, first without a buffer for the length and then to fill a string
 * of just that length.
 */
#include "WideText.h"

std::wstring widen(std::string_view utf8)
{
    // The system call fails on a length of zero, so empty text is answered here.
    if (utf8.empty())
        return {};
    const int length = static_cast<int>(utf8.size());
    std::wstring utf16(static_cast<std::size_t>(
                           MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0)),
                       L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, utf16.data(),
                        static_cast<int>(utf16.size()));
    return utf16;
}

std::string narrow(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int length = static_cast<int>(utf16.size());
    std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(
                         CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, utf8.data(),
                        static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

std::wstring windowText(HWND window)
{
    // One more for the closing zero that GetWindowTextW writes; the reported length may also be
    // too large, so resize cuts to the count really copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}
