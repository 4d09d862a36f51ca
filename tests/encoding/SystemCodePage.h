#pragma once

// One byte as the system decodes it from a single-byte code page, asked at
// test time, to hold the program's own tables to: MultiByteToWideChar on
// Windows, glibc's iconv on Linux.

#include <optional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#ifdef _WIN32

class SystemCodePage
{
public:
    // STRICT: a byte the code page leaves undefined is none, as
    // MB_ERR_INVALID_CHARS has it; otherwise what the system maps it to, as
    // a program that converts without asking for errors gets.
    SystemCodePage(unsigned number, bool strict) : m_number(number), m_strict(strict) {}

    // The byte as UTF-8; none where the system refuses it.
    std::optional<std::string> utf8Of(unsigned char byte) const
    {
        const char single = static_cast<char>(byte);
        wchar_t wide[2]{};
        const int units = MultiByteToWideChar(m_number, m_strict ? MB_ERR_INVALID_CHARS : 0,
                                              &single, 1, wide, 2);
        if (units <= 0)
            return std::nullopt;
        char utf8[8]{};
        const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, units, utf8,
                                               static_cast<int>(sizeof utf8), nullptr, nullptr);
        if (length <= 0)
            return std::nullopt;
        return std::string(utf8, static_cast<std::size_t>(length));
    }

private:
    unsigned m_number;
    bool m_strict;
};

#else

// iconv refuses every byte it finds undefined, strict or not. The Hebrew and
// Vietnamese converters hold a letter back for the marks that may follow
// it, so each byte is flushed.
class SystemCodePage
{
public:
    SystemCodePage(unsigned number, bool /*strict*/)
        : m_converter(iconv_open("UTF-8", ("CP" + std::to_string(number)).c_str()))
    {
    }
    ~SystemCodePage()
    {
        if (available())
            iconv_close(m_converter);
    }
    SystemCodePage(const SystemCodePage &) = delete;
    SystemCodePage &operator=(const SystemCodePage &) = delete;

    bool available() const { return m_converter != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::string> utf8Of(unsigned char byte) const
    {
        iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
        char single = static_cast<char>(byte);
        char *in = &single;
        std::size_t inLeft = 1;
        char utf8[16]{};
        char *out = utf8;
        std::size_t outLeft = sizeof utf8;
        if (iconv(m_converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)
            || iconv(m_converter, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        return std::string(utf8, sizeof utf8 - outLeft);
    }

private:
    iconv_t m_converter;
};

#endif
