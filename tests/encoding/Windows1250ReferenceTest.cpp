// The program's own Windows-1250 table held against the system's converter,
// asked at test time: glibc's iconv CP1250 on Linux, MultiByteToWideChar with
// code page 1250 on Windows.

#include "SystemCodePage.h"
#include "Windows1250.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>


namespace {

// The five bytes Windows-1250 leaves undefined. The program keeps each as
// the control character of the same value, as Windows maps them, so that no
// byte of a library text is dropped.
constexpr std::array<unsigned char, 5> UndefinedBytes{0x81, 0x83, 0x88, 0x90, 0x98};

bool isUndefined(int byte)
{
    return std::find(UndefinedBytes.begin(), UndefinedBytes.end(), byte) != UndefinedBytes.end();
}


std::string oneByte(int byte)
{
    return std::string(1, static_cast<char>(byte));
}

TEST(Windows1250, EveryDefinedByteDecodesAsTheSystemDecodesIt)
{
    const SystemCodePage system(1250, true);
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
    const SystemCodePage system(1250, true);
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
