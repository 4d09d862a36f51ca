#include "Windows1250.h"

#include <gtest/gtest.h>

#include <array>
#include <cwchar>
#include <locale>
#include <string>

namespace {

// What bytes 0x80 to 0xFF stand for, eight to a row, written down once from
// Python's cp1250 codec (glibc's iconv CP1250 gives the same). Neither defines
// 0x81, 0x83, 0x88, 0x90 and 0x98; Windows maps them to the control
// characters of the same value, and so they stand here.
constexpr std::array<char32_t, 128> referenceCodePoints{
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// Reads the decoder's UTF-8 back with the standard library, so that the test
// checks the code points themselves and rejects malformed UTF-8.
struct Utf8Decoder : std::codecvt<char32_t, char8_t, std::mbstate_t>
{};

std::u32string codePointsOf(const std::string &utf8)
{
    const std::u8string units(utf8.begin(), utf8.end());
    std::u32string codePoints(units.size(), U'\0');
    const Utf8Decoder decoder;
    std::mbstate_t state{};
    const char8_t *fromNext = nullptr;
    char32_t *toNext = nullptr;
    const auto result = decoder.in(state, units.data(), units.data() + units.size(), fromNext,
                                   codePoints.data(), codePoints.data() + codePoints.size(), toNext);
    EXPECT_EQ(result, std::codecvt_base::ok) << "the decoded text is valid UTF-8";
    codePoints.resize(static_cast<std::size_t>(toNext - codePoints.data()));
    return codePoints;
}

TEST(Windows1250, UpperHalfMatchesTheReference)
{
    std::string upperHalf;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        upperHalf.push_back(static_cast<char>(byte));

    const std::u32string decoded = codePointsOf(windows1250ToUtf8(upperHalf));

    ASSERT_EQ(decoded.size(), referenceCodePoints.size()) << "one character for every byte";
    for (std::size_t index = 0; index < decoded.size(); ++index) {
        EXPECT_EQ(static_cast<uint32_t>(decoded[index]), static_cast<uint32_t>(referenceCodePoints[index]))
            << "byte 0x" << std::hex << std::uppercase << 0x80 + index;
    }
}

TEST(Windows1250, LowerHalfIsAscii)
{
    std::string lowerHalf;
    for (int byte = 0x00; byte < 0x80; ++byte)
        lowerHalf.push_back(static_cast<char>(byte));

    EXPECT_EQ(windows1250ToUtf8(lowerHalf), lowerHalf);
}

} // namespace
