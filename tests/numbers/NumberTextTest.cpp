#include "NumberText.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr const char *arabicSeparator = "\xD9\xAB";

struct IntegerCase {
    uint32_t value;
    const char *expected;
};

void PrintTo(const IntegerCase &row, std::ostream *out)
{
    *out << row.value << " -> \"" << row.expected << '"';
}

class UnsignedDecimalTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(UnsignedDecimalTest, HasNoSignNoLeadingZerosNoGrouping)
{
    EXPECT_EQ(NumberText::unsignedDecimal(GetParam().value), GetParam().expected);
}

const IntegerCase unsignedDecimalCases[] = {
    {0, "0"},
    {7, "7"},
    {1000000, "1000000"},
    {2147483648, "2147483648"},
    {4294967295, "4294967295"},
};
INSTANTIATE_TEST_SUITE_P(Values, UnsignedDecimalTest, testing::ValuesIn(unsignedDecimalCases));

class HexadecimalTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(HexadecimalTest, IsUpperCaseWithAtLeastTwoDigits)
{
    EXPECT_EQ(NumberText::hexadecimal(GetParam().value), GetParam().expected);
}

const IntegerCase hexadecimalCases[] = {
    {0, "00"},
    {5, "05"},
    {15, "0F"},
    {255, "FF"},
    {256, "100"},
    {419, "1A3"},
    {0xABCDEF, "ABCDEF"},
    {0x0FFFFFFF, "FFFFFFF"},
    {0xFFFFFFFF, "FFFFFFFF"},
};
INSTANTIATE_TEST_SUITE_P(Values, HexadecimalTest, testing::ValuesIn(hexadecimalCases));

struct GeneralCase {
    double value;
    int precision;
    const char *expected;
};

void PrintTo(const GeneralCase &row, std::ostream *out)
{
    *out << std::hexfloat << row.value << std::defaultfloat << " at precision " << row.precision
         << " -> \"" << row.expected << '"';
}

class GeneralNotationTest : public testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralNotationTest, Writes)
{
    EXPECT_EQ(NumberText::general(GetParam().value, GetParam().precision, "."), GetParam().expected);
}

const GeneralCase generalPositionalCases[] = {
    {0.0, 15, "0"},
    {-0.0, 15, "0"},
    {1.0, 15, "1"},
    {0.5, 15, "0.5"},
    {123.45, 15, "123.45"},
    {-123.45, 15, "-123.45"},
    {1200.0, 15, "1200"},
    {8388607.0, 15, "8388607"},
    {0.00012345, 15, "0.00012345"},
    {-0.00012345, 15, "-0.00012345"},
};
INSTANTIATE_TEST_SUITE_P(Positional, GeneralNotationTest,
                         testing::ValuesIn(generalPositionalCases));

// The positional form holds for exponents -3 to the precision; 0.1 is 0.1E0.
const GeneralCase generalExponentBoundaryCases[] = {
    {0.0001, 15, "0.0001"},
    {0.00099, 15, "0.00099"},
    {0.00001, 15, "1E-5"},
    {-0.00001, 15, "-1E-5"},
    {0.000012345, 15, "1.2345E-5"},
    {999999999999999.0, 15, "999999999999999"},
    {1e15, 15, "1E15"},
    {-1e15, 15, "-1E15"},
    {1234567890123456.0, 15, "1.23456789012346E15"},
    {9999.0, 4, "9999"},
    {10000.0, 4, "1E4"},
    {12345.0, 4, "1.235E4"},
    {0.5, 1, "0.5"},
    {5.0, 1, "5"},
    {50.0, 1, "5E1"},
    {1e300, 15, "1E300"},
    {std::numeric_limits<double>::max(), 15, "1.79769313486232E308"},
    {std::numeric_limits<double>::denorm_min(), 15, "4.94065645841247E-324"},
};
INSTANTIATE_TEST_SUITE_P(ExponentBoundaries, GeneralNotationTest,
                         testing::ValuesIn(generalExponentBoundaryCases));

// The values here are exact in binary, so the dropped digit is exactly 5:
// half up raises the magnitude where rounding to even would not.
const GeneralCase generalHalfUpCases[] = {
    {1000000000000005.0, 15, "1.00000000000001E15"},
    {-1000000000000005.0, 15, "-1.00000000000001E15"},
    {1000000000000004.0, 15, "1E15"},
    {999999999999999.5, 15, "1E15"},
    {1234567890123.125, 15, "1234567890123.13"},
    {0.125, 2, "0.13"},
    {-0.125, 2, "-0.13"},
    {0.375, 2, "0.38"},
    {1234.5, 4, "1235"},
    {9999.5, 4, "1E4"},
    {0.30000000000000004, 15, "0.3"},
};
INSTANTIATE_TEST_SUITE_P(HalfUp, GeneralNotationTest, testing::ValuesIn(generalHalfUpCases));

struct FixedCase {
    double value;
    int precision;
    int decimals;
    const char *expected;
};

void PrintTo(const FixedCase &row, std::ostream *out)
{
    *out << std::hexfloat << row.value << std::defaultfloat << " at precision " << row.precision
         << " with " << row.decimals << " decimals -> \"" << row.expected << '"';
}

class FixedNotationTest : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedNotationTest, Writes)
{
    const FixedCase &row = GetParam();
    EXPECT_EQ(NumberText::fixed(row.value, row.precision, row.decimals, "."), row.expected);
}

const FixedCase fixedCases[] = {
    {0.0, 4, 2, "0.00"},
    {-0.0, 4, 2, "0.00"},
    {1.0, 4, 2, "1.00"},
    {0.05, 4, 2, "0.05"},
    {1.5, 4, 2, "1.50"},
    {-12.345, 4, 2, "-12.35"},
    {123456.789, 15, 2, "123456.79"},
    {0.096, 4, 2, "0.10"},
    {0.125, 4, 2, "0.13"},
    {1234.5, 4, 2, "1235.00"},
    {9999.49, 4, 2, "9999.00"},
    {9999.5, 4, 2, "1E4"},
    {12345.0, 4, 2, "1.235E4"},
    {100.05, 4, 2, "100.00"},
};
INSTANTIATE_TEST_SUITE_P(Values, FixedNotationTest, testing::ValuesIn(fixedCases));

// Rounding may keep no digit at all: half a unit of the last decimal still
// rounds up, anything smaller is zero, and zero has no sign.
const FixedCase fixedNothingLeftCases[] = {
    {0.004, 4, 2, "0.00"},
    {0.005, 4, 2, "0.01"},
    {-0.005, 4, 2, "-0.01"},
    {-0.004, 4, 2, "0.00"},
    {0.0004, 4, 2, "0.00"},
    {0.0009, 4, 2, "0.00"},
    {1e-300, 4, 2, "0.00"},
};
INSTANTIATE_TEST_SUITE_P(NothingLeft, FixedNotationTest,
                         testing::ValuesIn(fixedNothingLeftCases));

const FixedCase fixedWithoutDecimalsCases[] = {
    {2.5, 4, 0, "3"},
    {0.5, 4, 0, "1"},
    {0.4, 4, 0, "0"},
    {1234.0, 4, 0, "1234"},
};
INSTANTIATE_TEST_SUITE_P(WithoutDecimals, FixedNotationTest,
                         testing::ValuesIn(fixedWithoutDecimalsCases));

struct HundredthsCase {
    uint32_t hundredths;
    const char *expected;
};

void PrintTo(const HundredthsCase &row, std::ostream *out)
{
    *out << row.hundredths << " hundredths -> \"" << row.expected << '"';
}

class FixedHundredthsTest : public testing::TestWithParam<HundredthsCase> {};

TEST_P(FixedHundredthsTest, WritesTheExactQuotientAtPrecisionFourWithTwoDecimals)
{
    EXPECT_EQ(NumberText::fixedHundredths(GetParam().hundredths, 4, 2, "."), GetParam().expected);
}

const HundredthsCase versionCases[] = {
    {100, "1.00"},
    {5, "0.05"},
    {0, "0.00"},
    {10005, "100.10"},
    {123456, "1235.00"},
    {999949, "9999.00"},
    {999950, "1E4"},
    {1234567, "1.235E4"},
};
INSTANTIATE_TEST_SUITE_P(Version, FixedHundredthsTest, testing::ValuesIn(versionCases));

const HundredthsCase hundredthsBoundaryCases[] = {
    {1, "0.01"},
    {10, "0.10"},
    {99, "0.99"},
    {999, "9.99"},
    {99994, "999.90"},
    {99995, "1000.00"},
    {999999, "1E4"},
    {1000000, "1E4"},
    {4294967295, "4.295E7"},
};
INSTANTIATE_TEST_SUITE_P(Boundaries, FixedHundredthsTest,
                         testing::ValuesIn(hundredthsBoundaryCases));

TEST(DecimalSeparator, IsWrittenAsGivenEvenWhenLongerThanOneByte)
{
    EXPECT_EQ(NumberText::general(123.45, 15, ","), "123,45");
    EXPECT_EQ(NumberText::general(0.0001, 15, ","), "0,0001");
    EXPECT_EQ(NumberText::general(0.000012345, 15, ","), "1,2345E-5");
    EXPECT_EQ(NumberText::general(123.45, 15, arabicSeparator), "123\xD9\xAB" "45");
    EXPECT_EQ(NumberText::general(0.000012345, 15, arabicSeparator), "1\xD9\xAB" "2345E-5");
    EXPECT_EQ(NumberText::fixed(-1.5, 4, 2, arabicSeparator), "-1\xD9\xAB" "50");
    EXPECT_EQ(NumberText::fixedHundredths(10005, 4, 2, ","), "100,10");
    EXPECT_EQ(NumberText::fixedHundredths(1234567, 4, 2, arabicSeparator), "1\xD9\xAB" "235E4");
}

TEST(DecimalSeparator, IsNotWrittenWhenThereIsNoFraction)
{
    EXPECT_EQ(NumberText::general(1200.0, 15, arabicSeparator), "1200");
    EXPECT_EQ(NumberText::general(0.00001, 15, arabicSeparator), "1E-5");
}

TEST(NonFiniteValues, HaveFixedTexts)
{
    EXPECT_EQ(NumberText::general(notANumber, 15, "."), "NAN");
    EXPECT_EQ(NumberText::general(-notANumber, 15, "."), "NAN");
    EXPECT_EQ(NumberText::general(infinity, 15, "."), "INF");
    EXPECT_EQ(NumberText::general(-infinity, 15, "."), "-INF");
    EXPECT_EQ(NumberText::fixed(notANumber, 4, 2, "."), "NAN");
    EXPECT_EQ(NumberText::fixed(infinity, 4, 2, "."), "INF");
    EXPECT_EQ(NumberText::fixed(-infinity, 4, 2, "."), "-INF");
}

} // namespace
