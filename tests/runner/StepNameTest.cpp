// A step's name and call are the file's own texts: written as a
// parameter's use ("<unit>"), they are that text, never the parameter's
// value, as everywhere else in a step.
#include "SequenceReader.h"

#include <gtest/gtest.h>

namespace {

constexpr const char *Parameters = "[parameters]\nunit = \"SN-7\"\nreadings = 3\ncall = \"init\"\n";

TEST(StepName, WrittenAsAParametersUseIsThatText)
{
    for (const char *name : {"<unit>", "<readings>", "<undeclared>"}) {
        const ReadSequence read = readSequence(
            std::string(Parameters) + "[[step]]\nname = \"" + name + "\"\ncall = \"send\"\n"
                + "message = [2, 200, 0, 0, 0, 0, 0, 0]\ncount = \"<readings>\"\n",
            "s.toml");
        ASSERT_TRUE(read.sequence) << read.problems.front();
        EXPECT_EQ(read.sequence->steps.at(0).name, name);
        EXPECT_EQ(read.sequence->steps.at(0).count, 3u) << "the step's other values take it";
    }
}

TEST(StepName, CallWrittenAsAParametersUseIsNoCall)
{
    const ReadSequence read
        = readSequence(std::string(Parameters) + "[[step]]\ncall = \"<call>\"\n", "s.toml");
    ASSERT_FALSE(read.sequence);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_NE(read.problems[0].find("unknown call \"<call>\""), std::string::npos)
        << read.problems[0];
}

} // namespace
