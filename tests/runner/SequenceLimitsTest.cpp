// Sequences crafted to crash or stall a reader: each refused with its
// place and reason before the parser sees it, and the texts that only
// look like them read as usual.

#include "Repeated.h"
#include "SequenceFile.h"
#include "SequenceReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

namespace {

constexpr int Deep = 20000;   // far deeper than the parser's stack takes

const std::string NestedTooDeep
    = "nested more than 64 levels deep (each table, array and part of a dotted key is one), "
      "more than any sequence needs";

// A valid sequence whose one step is named NAME, written as TOML writes it.
std::string sequenceNamed(const std::string &name)
{
    return "[[step]]\ncall = \"version\"\nname = " + name + "\n";
}

struct RefusedCase
{
    const char *what;
    std::string text;
    std::string problem;   // the first problem after the file's name
};

TEST(SequenceLimits, CraftedNestingAndTableNamesAreRefusedAtTheirPlace)
{
    const std::string deepKey = "a" + repeated(".a", Deep) + " = 1\n";
    // Level n of each text is where it is refused: n = 65.
    const RefusedCase cases[] = {
        // The 65th part "a" of a.a.a... is at column 2 * 65 - 1.
        {"a dotted key", deepKey, "1:129: " + NestedTooDeep},
        {"a dotted key after other lines", "name = \"x\"\n# a comment\n" + deepKey,
         "3:129: " + NestedTooDeep},
        // After the "[", one column on.
        {"a table header", "[a" + repeated(".a", Deep) + "]\n", "1:130: " + NestedTooDeep},
        // "x" is level 1, so the 64th "[" after "x = " is the 65th.
        {"nested arrays", "x = " + repeated("[", Deep) + repeated("]", Deep) + "\n",
         "1:68: " + NestedTooDeep},
        {"nested arrays over many lines", "x = " + repeated("[\n", Deep) + repeated("]", Deep),
         "64:1: " + NestedTooDeep},
        // "{a=" adds two levels in three columns: the 65th is the 32nd "a".
        {"nested inline tables", "x = " + repeated("{a=", Deep) + "1" + repeated("}", Deep) + "\n",
         "1:99: " + NestedTooDeep},
        // A header's 31 parts and a key's 34 under it.
        {"a table header and a dotted key under it",
         "[a" + repeated(".a", 30) + "]\nb" + repeated(".b", 33) + " = 1\n",
         "2:67: " + NestedTooDeep},
        // An array of tables is a level more than its name.
        {"an array of tables", "[[a" + repeated(".a", 63) + "]]\n", "1:129: " + NestedTooDeep},
        // "x" and "{" are two levels: the 63rd part, two columns each after "x = {".
        {"an inline table's dotted key", "x = {" + repeated("a.", 70) + "a = 1}\n",
         "1:130: " + NestedTooDeep},
        // Past a multi-line literal string that ends in a backslash, which
        // escapes nothing there, and one that ends in two more quotes.
        {"nesting after a literal string's backslash",
         "p = '''C:\\'''\nx = " + repeated("[", 70) + "\n", "2:68: " + NestedTooDeep},
        // "x", "{" and "y" are three levels: the 62nd "[" after 30 columns.
        {"nesting after a string's closing quotes",
         "x = { p = \"\"\"say \"hi\"\"\"\", y = " + repeated("[", 70) + "1" + repeated("]", 70)
             + " }\n",
         "1:92: " + NestedTooDeep},
        {"a vertical tab for a table's name", "[\v",
         "1:2: a table's name must begin with a letter, a digit, _, - or a quote"},
        {"a table of tables' name", "[[[a]]]\n",
         "1:3: a table's name must begin with a letter, a digit, _, - or a quote"},
        {"a line break for a table's name", "name = \"x\"\n[ \n",
         "2:3: a table's name must begin with a letter, a digit, _, - or a quote"},
        {"a letter no bare key takes", "[\xC4\x8D]\n",
         "1:2: a table's name must begin with a letter, a digit, _, - or a quote"},
    };
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.what);
        const ReadSequence read = readSequence(c.text, "s.toml");
        EXPECT_FALSE(read.sequence.has_value());
        ASSERT_EQ(read.problems.size(), 1u);
        EXPECT_EQ(read.problems.front(), "s.toml:" + c.problem);
    }
}

TEST(SequenceLimits, NestingUpTo64LevelsIsLeftToTheParser)
{
    const ReadSequence read
        = readSequence("a" + repeated(".a", 63) + " = 1\n[[step]]\ncall = \"version\"\n", "s.toml");
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems.front(),
              "s.toml:1:1: unknown key \"a\" in the sequence; it takes name, parameters, messages, "
              "setup, step, cleanup");
}

TEST(SequenceLimits, BracketsAndDotsInStringsAndCommentsAreNoNesting)
{
    const std::string many = repeated("[{.", Deep);
    const struct
    {
        const char *what;
        std::string text;
    } cases[] = {
        {"a basic string", sequenceNamed("\"" + many + "\"")},
        {"a basic string with escaped quotes", sequenceNamed("\"\\\"" + many + "\\\"\"")},
        {"a literal string", sequenceNamed("'" + many + "'")},
        {"a multi-line basic string", sequenceNamed("\"\"\"\n\\\"\"\"" + many + "\n\"\"\"")},
        {"a multi-line literal string", sequenceNamed("'''\n" + many + "\n'''")},
        {"a comment", "# " + many + "\n" + sequenceNamed("\"x\" # " + many)},
        {"a quoted key", "[[step]]\ncall = \"version\"\nexpect = { \"" + many + "\" = 1 }\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ReadSequence read = readSequence(c.text, "s.toml");
        for (const std::string &problem : read.problems)
            EXPECT_EQ(problem.find("nested"), std::string::npos) << problem;
    }
    EXPECT_TRUE(readSequence(cases[0].text, "s.toml").sequence.has_value());
}

// 80,000 steps read well before a deadline that a reading growing with the
// square of the steps misses by far.
TEST(SequenceLimits, ManyStepsAreReadBeforeAGenerousDeadline)
{
    const std::string text = repeated("[[step]]\ncall = \"version\"\n", 80000);
    auto reading = std::async(std::launch::async, [&] { return readSequence(text, "s.toml"); });
    ASSERT_EQ(reading.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    const ReadSequence read = reading.get();
    ASSERT_TRUE(read.sequence.has_value());
    EXPECT_EQ(read.sequence->steps.size(), 80000u);
}

TEST(SequenceLimits, AFileOver16MiBIsRefusedAndOneOf16MiBRead)
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / "SequenceLimits";
    std::filesystem::create_directories(folder);
    const std::size_t largest = 16 * 1024 * 1024;
    for (const std::size_t size : {largest, largest + 1}) {
        const std::string path = (folder / ("s" + std::to_string(size) + ".toml")).string();
        std::ofstream(path, std::ios::binary) << std::string(size, ' ');
        const SequenceText read = readSequenceFile(path);
        if (size == largest) {
            EXPECT_EQ(read.failure, "");
            EXPECT_EQ(read.content.size(), largest);
        } else {
            EXPECT_EQ(read.failure, "cannot read \"" + path
                                        + "\": it is larger than 16 MiB, more than any sequence "
                                          "needs");
            EXPECT_EQ(read.content, "");
        }
        std::filesystem::remove(path);
    }
}

} // namespace
