// A sequence without a name of its own is called by its file's name,
// without its folder and ".toml", in every report alike.

#include "RunnerFixture.h"
#include "SequenceReader.h"

#include <sstream>

namespace {

struct NameCase
{
    const char *file;
    const char *name;
};

class UnnamedSequence : public RunnerFixture
{
};

TEST_F(UnnamedSequence, IsCalledByItsFilesName)
{
    const NameCase cases[] = {
        {"../examples/meter.toml", "meter"}, {"meter", "meter"},    {"a/b.TOML", "b.TOML"},
        {"x.toml.toml", "x.toml"},           {".toml", ".toml"},    {"/tmp/ měření.toml", " měření"},
    };
    for (const NameCase &c : cases) {
        const ReadSequence read = readSequence("[[step]]\ncall = \"init\"\n", c.file);
        ASSERT_TRUE(read.sequence) << c.file;
        EXPECT_EQ(read.sequence->name, c.name) << c.file;
    }
    const ReadSequence named =
        readSequence("name = \"Meter\"\n[[step]]\ncall = \"init\"\n", "meter.toml");
    ASSERT_TRUE(named.sequence);
    EXPECT_EQ(named.sequence->name, "Meter");
}

TEST_F(UnnamedSequence, EveryReportCallsItSo)
{
    ASSERT_EQ(run("[[step]]\ncall = \"init\"\n",
                  {"--jsonl", path("run.jsonl"), "--junit", path("run.xml"), "--summary",
                   path("shift.csv")}),
              EveryStepPassed)
        << errorOutput;
    EXPECT_EQ(terminal.substr(0, terminal.find(':')), "sequence");
    EXPECT_EQ(jsonLines("run.jsonl").front().at("name"), "sequence");
    EXPECT_EQ(jsonLines("run.jsonl").back().at("name"), "sequence");
    EXPECT_NE(read("run.xml").find("<testsuite name=\"sequence\""), std::string::npos);
    std::istringstream rows(read("shift.csv"));
    std::string heading, row;
    std::getline(rows, heading);
    std::getline(rows, row);
    EXPECT_NE(row.find(",sequence,"), std::string::npos) << row;
}

} // namespace
