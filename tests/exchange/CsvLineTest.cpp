/*
 * Writes a row with csvLine, compares the exact text, then parses it with readCsv and expects the
 * original fields back. The examples cover both fields that need quotes and fields that must stay
 * bare.
 */
#include "CsvLine.h"
#include "CsvReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FieldCase
{
    const char *name;
    std::string field;
    // The field as it must stand between the commas, surrounding quotes included.
    std::string written;
};

void PrintTo(const FieldCase &example, std::ostream *stream)
{
    *stream << example.name;
}

class CsvField : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(CsvField, IsQuotedOnlyWhereItMustBeAndReadsBackUnchanged)
{
    const FieldCase &example = GetParam();
    // The neighbours would change too if a comma or line break inside the field were taken for a
    // separator.
    const std::vector<std::string> fields{"before", example.field, "after"};
    const std::string line = csvLine(fields);
    EXPECT_EQ(line, "before," + example.written + ",after\r\n");
    const std::optional<CsvRows> read = readCsv(line);
    ASSERT_TRUE(read.has_value()) << line;
    EXPECT_EQ(*read, CsvRows{fields});
}

// A field holding a comma, a quote, CR or LF is quoted and its inner quotes doubled, so a lone
// quote becomes four. Blanks and semicolons need no quotes.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvField,
    ::testing::Values(
        FieldCase{"Plain", "123", "123"},
        FieldCase{"Empty", "", ""},
        FieldCase{"Blanks", "  V pořádku  ", "  V pořádku  "},
        FieldCase{"Comma", "1,00", "\"1,00\""},
        FieldCase{"Quote", "say \"OK\"", "\"say \"\"OK\"\"\""},
        FieldCase{"OnlyAQuote", "\"", "\"\"\"\""},
        FieldCase{"LineFeed", "first\nsecond", "\"first\nsecond\""},
        FieldCase{"CarriageReturn", "first\rsecond", "\"first\rsecond\""},
        FieldCase{"CzechLetters", "Chybné zadání parametrů", "Chybné zadání parametrů"},
        FieldCase{"Markup", "<b>R&D</b> =1+1", "<b>R&D</b> =1+1"},
        FieldCase{"Semicolon", "a;b", "a;b"},
        FieldCase{"AllAtOnce", "a,\"b\"\r\nc", "\"a,\"\"b\"\"\r\nc\""}),
    [](const ::testing::TestParamInfo<FieldCase> &info) { return info.param.name; });

TEST(CsvLine, ASingleEmptyFieldIsAnEmptyLine)
{
    EXPECT_EQ(csvLine(std::vector<std::string>{""}), "\r\n");
}

} // namespace
