/*
 * Holds how the place for results is read from its option: as a file or as a connection string,
 * and in which form it may be shown. The same masking is then checked on a whole command line,
 * where it must touch the results option alone. Last comes the cutting of texts to a column's
 * length.
 */
#include "ResultsSchema.h"
#include "ResultsTarget.h"

#include <gtest/gtest.h>

namespace {

struct TargetCase
{
    const char *given;
    ResultsTarget::Kind kind;
    const char *shown;
};

class ResultsTargetTest : public ::testing::TestWithParam<TargetCase>
{
};

TEST_P(ResultsTargetTest, IsReadAndShownWithoutItsPassword)
{
    const ResultsTarget target = resultsTarget(GetParam().given);
    EXPECT_EQ(target.kind, GetParam().kind);
    EXPECT_EQ(target.shown, GetParam().shown);
    // The text stays as given, password included; only the shown form is masked.
    EXPECT_EQ(target.text, GetParam().given);
}

constexpr auto Connection = ResultsTarget::Kind::ConnectionString;
constexpr auto File = ResultsTarget::Kind::SqliteFile;

// A ";" makes a connection string even of "a;b", and so does a leading DSN= in either case, while
// "dsn=" further along a path leaves it a file. The mask takes the whole value with the spaces
// around it, up to the ";" that ends it, and keeps the key as written.
INSTANTIATE_TEST_SUITE_P(
    Targets, ResultsTargetTest,
    ::testing::Values(
        TargetCase{"results.sqlite", File, "results.sqlite"},
        TargetCase{"/srv/line/dsn=x.sqlite", File, "/srv/line/dsn=x.sqlite"},
        TargetCase{"DSN=line", Connection, "DSN=line"},
        TargetCase{"dsn=line;pwd=secret", Connection, "dsn=line;pwd=***"},
        TargetCase{"  Driver={PostgreSQL Unicode};Server=db;Uid=station;Password=secret",
                   Connection, "  Driver={PostgreSQL Unicode};Server=db;Uid=station;Password=***"},
        TargetCase{"DRIVER={SQLite3};Database=a.sqlite", Connection,
                   "DRIVER={SQLite3};Database=a.sqlite"},
        // A value in braces may hold ";" and "}}" for "}".
        TargetCase{"DSN=line;PWD={se;cr}}et};Uid=x", Connection, "DSN=line;PWD=***;Uid=x"},
        TargetCase{"Server=db; PASSWORD = secret ;Port=5432", Connection,
                   "Server=db; PASSWORD =***;Port=5432"},
        TargetCase{"Server=db;PWD=a;Pwd=b", Connection, "Server=db;PWD=***;Pwd=***"},
        // Keys that only hold a password's name keep their values.
        TargetCase{"Server=db;PWDFILE=p;OldPWD=q", Connection, "Server=db;PWDFILE=p;OldPWD=q"},
        TargetCase{"a;b", Connection, "a;b"}));

TEST(ResultsCommandLineTest, MasksTheResultsOptionInBothForms)
{
    // "PWD=unit" belongs to another option and stays. "pwd=file.sqlite" does follow --results but
    // has neither a ";" nor a DSN, and is kept like a file's name.
    const std::vector<std::string> masked = maskedCommandLine(
        {"morv2744-run", "--unit", "PWD=unit", "--results", "DSN=line;PWD=one",
         "--results=DSN=line;Password=two", "--results", "pwd=file.sqlite", "meter.toml"});
    EXPECT_EQ(masked, (std::vector<std::string>{
                          "morv2744-run", "--unit", "PWD=unit", "--results", "DSN=line;PWD=***",
                          "--results=DSN=line;Password=***", "--results", "pwd=file.sqlite",
                          "meter.toml"}));
}

// The length counts characters, not bytes: four "Ž" are eight bytes in UTF-8 and fit a column of
// 4. The ellipsis counts as one of them, so "abcde" keeps three letters.
struct CutCase
{
    std::string text;
    std::size_t length;
    std::string kept;
};

class ColumnCutTest : public ::testing::TestWithParam<CutCase>
{
};

TEST_P(ColumnCutTest, KeepsAtMostTheColumnsCharacters)
{
    EXPECT_EQ(cutToColumn(GetParam().text, GetParam().length), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Texts, ColumnCutTest,
                         ::testing::Values(CutCase{"", 4, ""}, CutCase{"abcd", 4, "abcd"},
                                           CutCase{"abcde", 4, "abc…"},
                                           CutCase{"ŽŽŽŽ", 4, "ŽŽŽŽ"},
                                           CutCase{"ŽŽŽŽŽ", 4, "ŽŽŽ…"},
                                           CutCase{"a€b😀c", 4, "a€b…"},
                                           CutCase{"😀😀", 1, "…"}));

} // namespace
