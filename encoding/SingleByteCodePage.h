#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

// A Windows code page of one byte per character. Bytes 0x00 to 0x7F are
// ASCII in every one of them; the upper half is a table.
struct SingleByteCodePage
{
    unsigned number;
    // The code points of bytes 0x80 to 0xFF as Windows decodes them: a byte
    // the code page leaves undefined is the control character of its value
    // or a private-use character, as the system maps it, never dropped.
    std::array<char16_t, 128> upperHalf;
};

// The code pages a library's texts may be decoded by, Windows' own first.
std::span<const SingleByteCodePage> singleByteCodePages();

// The code page of NUMBER, or null when it is not one of them.
const SingleByteCodePage *singleByteCodePage(unsigned number);

// The numbers of singleByteCodePages() for a message: "874, 1250 to 1258, …".
std::string singleByteCodePageNumbers();

// BYTES in PAGE as UTF-8, one character for each byte; a zero byte stays a
// zero character.
std::string singleByteToUtf8(const SingleByteCodePage &page, std::string_view bytes);
