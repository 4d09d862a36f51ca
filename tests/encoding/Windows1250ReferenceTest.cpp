// The program's own Windows-1250 table held against the system's converter,
// asked at test time: glibc's iconv CP1250 on Linux, MultiByteToWideChar with
// code page 1250 on Windows.

#include "Windows1250.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

// The five bytes Windows-1250 leaves undefined. The program keeps each as
// the control character of the same value, as Windows maps them, so that no
// byte of a library text is dropped.
constexpr std::array<unsigned char, 5> UndefinedBytes{0x81, 0x83, 0x88, 0x90, 0x98};

bool isUndefined(int byte)
{
    return std::find(UndefinedBytes.begin(), UndefinedBytes.end(), byte) != UndefinedBytes.end();
}

#ifdef _WIN32

// One byte as the system decodes it in code page 1250, as UTF-8; none where
// the system finds the byte undefined.
class SystemWindows1250
{
public:
    std::optional<std::string> utf8Of(unsigned char byte) const
    {
        const char single = static_cast<char>(byte);
        wchar_t wide[2]{};
        const int units = MultiByteToWideChar(1250, MB_ERR_INVALID_CHARS, &single, 1, wide, 2);
        if (units <= 0)
            return std::nullopt;
        char utf8[8]{};
        const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, units, utf8,
                                               static_cast<int>(sizeof utf8), nullptr, nullptr);
        if (length <= 0)
            return std::nullopt;
        return std::string(utf8, static_cast<std::size_t>(length));
    }
};

#else

// One byte as glibc's iconv decodes it from CP1250, as UTF-8; none where
// iconv finds the byte undefined.
class SystemWindows1250
{
public:
    SystemWindows1250() : m_converter(iconv_open("UTF-8", "CP1250")) {}
    ~SystemWindows1250()
    {
        if (available())
            iconv_close(m_converter);
    }
    SystemWindows1250(const SystemWindows1250 &) = delete;
    SystemWindows1250 &operator=(const SystemWindows1250 &) = delete;

    bool available() const { return m_converter != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::string> utf8Of(unsigned char byte) const
    {
        iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
        char single = static_cast<char>(byte);
        char *in = &single;
        std::size_t inLeft = 1;
        char utf8[8]{};
        char *out = utf8;
        std::size_t outLeft = sizeof utf8;
        if (iconv(m_converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        return std::string(utf8, sizeof utf8 - outLeft);
    }

private:
    iconv_t m_converter;
};

#endif

std::string oneByte(int byte)
{
    return std::string(1, static_cast<char>(byte));
}

TEST(Windows1250, EveryDefinedByteDecodesAsTheSystemDecodesIt)
{
    const SystemWindows1250 system;
#ifndef _WIN32
    ASSERT_TRUE(system.available()) << "iconv knows CP1250";
#endif
    for (int byte = 0x00; byte <= 0xFF; ++byte) {
        if (isUndefined(byte))
            continue;
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << std::uppercase << byte);
        const std::optional<std::string> expected = system.utf8Of(static_cast<unsigned char>(byte));
        ASSERT_TRUE(expected.has_value()) << "the system defines the byte";
        EXPECT_EQ(windows1250ToUtf8(oneByte(byte)), *expected);
    }
}

// Each undefined byte is the control character of its value, U+0080 to
// U+009F, which UTF-8 writes as C2 followed by the byte itself.
TEST(Windows1250, UndefinedBytesBecomeTheControlCharactersOfTheirValue)
{
    for (const unsigned char byte : UndefinedBytes) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << std::uppercase << int{byte});
        EXPECT_EQ(windows1250ToUtf8(oneByte(byte)), (std::string{'\xC2', static_cast<char>(byte)}));
    }
}

#ifndef _WIN32
// The five bytes are the ones the code page leaves undefined: iconv, which
// maps no byte it does not know, refuses exactly them.
TEST(Windows1250, TheSystemLeavesExactlyTheFiveBytesUndefined)
{
    const SystemWindows1250 system;
    ASSERT_TRUE(system.available()) << "iconv knows CP1250";
    std::vector<int> undefined;
    for (int byte = 0x00; byte <= 0xFF; ++byte)
        if (!system.utf8Of(static_cast<unsigned char>(byte)))
            undefined.push_back(byte);
    EXPECT_EQ(undefined, std::vector<int>(UndefinedBytes.begin(), UndefinedBytes.end()));
}
#endif

TEST(Windows1250, LowerHalfIsAscii)
{
    std::string lowerHalf;
    for (int byte = 0x00; byte < 0x80; ++byte)
        lowerHalf.push_back(static_cast<char>(byte));

    EXPECT_EQ(windows1250ToUtf8(lowerHalf), lowerHalf);
}

} // namespace
