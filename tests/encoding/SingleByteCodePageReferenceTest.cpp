// Each code page's table held against the system's converter, asked at test
// time for every byte: MultiByteToWideChar on Windows, which decides what a
// byte the code page leaves undefined becomes; glibc's iconv on Linux for
// every byte it defines (it refuses the others, and one that newer Windows
// defines: 0xCA of Hebrew).

#include "SingleByteCodePage.h"
#include "SystemCodePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>


namespace {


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
    const SystemCodePage system(GetParam(), false);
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
    const SystemCodePage system(GetParam(), false);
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
