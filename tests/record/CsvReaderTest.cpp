#include "CsvReader.h"

#include <gtest/gtest.h>

// The checking reader must itself refuse what is not RFC 4180, or it would
// pass a writer that is wrong.
TEST(CsvReader, RefusesMalformedText)
{
    for (const char *malformed : {"a,b", "a,b\n", "a\"b\r\n", "\"a\r\n", "\"a\"b\r\n",
                                  "a\nb\r\n"}) {
        EXPECT_FALSE(readCsv(malformed).has_value()) << malformed;
    }
}

TEST(CsvReader, ReadsQuotedAndPlainFields)
{
    const std::optional<CsvRows> rows = readCsv("a,\"b,\"\"c\"\"\r\nd\"\r\n,\r\n");
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(*rows, (CsvRows{{"a", "b,\"c\"\r\nd"}, {"", ""}}));
}
