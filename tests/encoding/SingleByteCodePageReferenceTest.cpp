// Each code page's table held against the system's converter, asked at test
// time for every byte: MultiByteToWideChar on Windows, which decides what a
// byte the code page leaves undefined becomes; glibc's iconv on Linux for
// every byte it defines (it refuses the others, and one that newer Windows
// defines: 0xCA of Hebrew).

#include "SingleByteCodePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

#ifdef _WIN32

// One byte as the system decodes it in the code page, as UTF-8, with the
// flags a program passes that converts without asking for errors.
class SystemCodePage
{
public:
    explicit SystemCodePage(unsigned number) : m_number(number) {}

    std::optional<std::string> utf8Of(unsigned char byte) const
    {
        const char single = static_cast<char>(byte);
        wchar_t wide[2]{};
        const int units = MultiByteToWideChar(m_number, 0, &single, 1, wide, 2);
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
};

#else

// One byte as glibc's iconv decodes it from CP<number>, as UTF-8; none where
// iconv finds the byte undefined. The Hebrew and Vietnamese converters hold
// a letter back for the marks that may follow it, so each byte is flushed.
class SystemCodePage
{
public:
    explicit SystemCodePage(unsigned number)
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

std::string oneByte(int byte)
{
    return std::string(1, static_cast<char>(byte));
}

std::vector<unsigned> pageNumbers()
{
    std::vector<unsigned> numbers;
    for (const SingleByteCodePage &page : singleByteCodePages())
        numbers.push_back(page.number);
    return numbers;
}

class CodePageReference : public ::testing::TestWithParam<unsigned>
{};

#ifdef _WIN32
TEST_P(CodePageReference, EveryByteDecodesAsTheSystemDecodesIt)
{
    const SingleByteCodePage *page = singleByteCodePage(GetParam());
    ASSERT_NE(page, nullptr);
    const SystemCodePage system(GetParam());
    for (int byte = 0x00; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << std::uppercase << byte);
        const std::optional<std::string> expected = system.utf8Of(static_cast<unsigned char>(byte));
        ASSERT_TRUE(expected.has_value()) << "the system decodes every byte";
        EXPECT_EQ(singleByteToUtf8(*page, oneByte(byte)), *expected);
    }
}
#else
// The code point of one character of UTF-8.
char32_t onlyCodePoint(const std::string &utf8)
{
    const auto byte = [&utf8](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    switch (utf8.size()) {
    case 1: return byte(0);
    case 2: return (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
    case 3: return (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    default: return 0xFFFFFFFF;
    }
}

TEST_P(CodePageReference, EveryByteTheSystemDefinesDecodesAsTheSystemDecodesIt)
{
    const SingleByteCodePage *page = singleByteCodePage(GetParam());
    ASSERT_NE(page, nullptr);
    const SystemCodePage system(GetParam());
    ASSERT_TRUE(system.available()) << "iconv knows the code page";
    for (int byte = 0x00; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << std::uppercase << byte);
        const std::string decoded = singleByteToUtf8(*page, oneByte(byte));
        if (const std::optional<std::string> expected
            = system.utf8Of(static_cast<unsigned char>(byte))) {
            EXPECT_EQ(decoded, *expected);
        } else {
            // What Windows makes of a byte iconv refuses is held to the
            // system on Windows; here it is one character all the same.
            const char32_t codePoint = onlyCodePoint(decoded);
            EXPECT_TRUE(codePoint >= 0x80 && codePoint <= 0xFFFF && codePoint != 0xFFFD)
                << "U+" << std::hex << std::uppercase << static_cast<uint32_t>(codePoint);
        }
    }
}
#endif

TEST_P(CodePageReference, EveryByteIsOneCharacterAndTheLowerHalfIsAscii)
{
    const SingleByteCodePage &page = *singleByteCodePage(GetParam());
    std::string all;
    for (int byte = 0x00; byte <= 0xFF; ++byte)
        all.push_back(static_cast<char>(byte));

    const std::string decoded = singleByteToUtf8(page, all);

    EXPECT_EQ(decoded.substr(0, 0x80), all.substr(0, 0x80));
    std::size_t characters = 0;
    for (const char byte : decoded)
        characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    EXPECT_EQ(characters, 256u);
}

INSTANTIATE_TEST_SUITE_P(CodePages, CodePageReference, ::testing::ValuesIn(pageNumbers()),
                         [](const auto &info) { return std::to_string(info.param); });

TEST(SingleByteCodePages, AreFoundByNumberAndNamedInOrder)
{
    EXPECT_EQ(singleByteCodePageNumbers(), "874, 1250 to 1258, 437, 850, 852, 866");
    EXPECT_EQ(singleByteCodePage(1252)->number, 1252u);
    for (const unsigned unknown : {0u, 1249u, 1259u, 65001u, 932u, 20127u})
        EXPECT_EQ(singleByteCodePage(unknown), nullptr) << unknown;
}

} // namespace
