/*
 * Checks the texts NumberText writes for integers, doubles and whole numbers of hundredths against
 * expected strings. A table row becomes the parameter of a TEST_P body, which makes one call and
 * compares the whole text. Several tables feed the same body where a conversion has several rules,
 * such as the switch to an exponent, the rounding and the number of decimals. The tests share no
 * changing state, so they can run in any order.
 */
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

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// row type; otherwise a failing row is shown as raw bytes.
void PrintTo(const IntegerCase &row, std::ostream *out)
{
    *out << row.value << " -> \"" << row.expected << '"';
}

class UnsignedDecimalTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(UnsignedDecimalTest, HasNoSignNoLeadingZerosNoGrouping)
{
    EXPECT_EQ(NumberText::unsignedDecimal(GetParam().value), GetParam().expected);
}

// 2147483648 is one past the largest signed 32-bit value and would come out negative if the number
// passed through a 32-bit int. 4294967295 is the largest uint32_t, so the longest text has ten
// digits.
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

// Padding stops at two digits: 15 gets a leading zero, while 256 stays at three digits and is not
// filled to an even count.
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

// The precision is an upper limit on significant digits, not a count to fill: 123.45 at 15 gets no
// trailing zeros. The zeros of 1200 stay because they hold places. Negative zero is written
// without a sign, so the sign bit alone cannot decide on the minus.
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
// 0.0001 is 0.1E-3 and stays positional; 0.00001 is 0.1E-4, below the range, and gives 1E-5. At
// precision 4, 9999 is 0.9999E4 and still fits, while 10000 is 0.1E5 and gives 1E4.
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
// 1234.5 at precision 4 gives 1235, where rounding to even would give 1234. 9999.5 carries into a
// fifth integer digit, so the notation has to be chosen after rounding: the text is 1E4, not
// 10000.
INSTANTIATE_TEST_SUITE_P(HalfUp, GeneralNotationTest, testing::ValuesIn(generalHalfUpCases));

struct HundredthsCase {
    // The value times 100, so 123456 stands for 1234.56 without any binary fraction.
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

struct HundredthsNotationCase {
    uint32_t hundredths;
    int precision;
    int decimals;
    const char *expected;
};

void PrintTo(const HundredthsNotationCase &row, std::ostream *out)
{
    *out << row.hundredths << " hundredths at precision " << row.precision << " with "
         << row.decimals << " decimals -> \"" << row.expected << '"';
}

class FixedHundredthsNotationTest : public testing::TestWithParam<HundredthsNotationCase> {};

TEST_P(FixedHundredthsNotationTest, Writes)
{
    const HundredthsNotationCase &row = GetParam();
    EXPECT_EQ(NumberText::fixedHundredths(row.hundredths, row.precision, row.decimals, "."),
              row.expected);
}

// Fewer decimals than the quotient has: the last one kept rounds half up,
// and rounding may keep no digit at all, half a unit of the last decimal
// still rounding up and anything less giving zero.
const HundredthsNotationCase fewerDecimalsCases[] = {
    {125, 4, 1, "1.3"},
    {124, 4, 1, "1.2"},
    {96, 4, 1, "1.0"},
    {5, 4, 1, "0.1"},
    {4, 4, 1, "0.0"},
    {99995, 3, 1, "1E3"},
};
// 1.25 with one decimal gives 1.3, and 0.96 carries into the integer digit to give 1.0. 999.95 at
// precision 3 carries to 1000, which has four integer digits, so the exponent form wins over the
// decimal asked for.
INSTANTIATE_TEST_SUITE_P(FewerDecimals, FixedHundredthsNotationTest,
                         testing::ValuesIn(fewerDecimalsCases));

const HundredthsNotationCase withoutDecimalsCases[] = {
    {250, 4, 0, "3"},
    {50, 4, 0, "1"},
    {40, 4, 0, "0"},
    {0, 4, 0, "0"},
    {123400, 4, 0, "1234"},
    {999950, 4, 0, "1E4"},
};
INSTANTIATE_TEST_SUITE_P(WithoutDecimals, FixedHundredthsNotationTest,
                         testing::ValuesIn(withoutDecimalsCases));

// More decimals than the quotient has are zeros; a precision above the
// integer digits leaves the decimals to limit the digits.
const HundredthsNotationCase moreDecimalsCases[] = {
    {1, 4, 4, "0.0100"},
    {150, 15, 3, "1.500"},
    {12345679, 15, 2, "123456.79"},
    {4294967295, 15, 2, "42949672.95"},
};
INSTANTIATE_TEST_SUITE_P(MoreDecimals, FixedHundredthsNotationTest,
                         testing::ValuesIn(moreDecimalsCases));

TEST(DecimalSeparator, IsWrittenAsGivenEvenWhenLongerThanOneByte)
{
    EXPECT_EQ(NumberText::general(123.45, 15, ","), "123,45");
    EXPECT_EQ(NumberText::general(0.0001, 15, ","), "0,0001");
    EXPECT_EQ(NumberText::general(0.000012345, 15, ","), "1,2345E-5");
    // The expected text is split in two literals because a hex escape takes in every hex digit
    // that follows: written together, the 45 would become part of the second escape.
    EXPECT_EQ(NumberText::general(123.45, 15, arabicSeparator), "123\xD9\xAB" "45");
    EXPECT_EQ(NumberText::general(0.000012345, 15, arabicSeparator), "1\xD9\xAB" "2345E-5");
    EXPECT_EQ(NumberText::fixedHundredths(150, 4, 2, arabicSeparator), "1\xD9\xAB" "50");
    EXPECT_EQ(NumberText::fixedHundredths(10005, 4, 2, ","), "100,10");
    EXPECT_EQ(NumberText::fixedHundredths(1234567, 4, 2, arabicSeparator), "1\xD9\xAB" "235E4");
}

TEST(DecimalSeparator, IsNotWrittenWhenThereIsNoFraction)
{
    EXPECT_EQ(NumberText::general(1200.0, 15, arabicSeparator), "1200");
    EXPECT_EQ(NumberText::general(0.00001, 15, arabicSeparator), "1E-5");
    EXPECT_EQ(NumberText::fixedHundredths(250, 4, 0, arabicSeparator), "3");
}

TEST(NonFiniteValues, HaveFixedTexts)
{
    EXPECT_EQ(NumberText::general(notANumber, 15, "."), "NAN");
    // Negating a NaN flips its sign bit, which must not show in the text; infinity does keep its
    // sign.
    EXPECT_EQ(NumberText::general(-notANumber, 15, "."), "NAN");
    EXPECT_EQ(NumberText::general(infinity, 15, "."), "INF");
    EXPECT_EQ(NumberText::general(-infinity, 15, "."), "-INF");
}

} // namespace
