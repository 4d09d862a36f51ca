#include "ResultsTarget.h"

#include <gtest/gtest.h>

namespace {

struct UntracedCase
{
    const char *given;
    const char *untraced;
};

class UntracedConnectionStringTest : public ::testing::TestWithParam<UntracedCase>
{
};

TEST_P(UntracedConnectionStringTest, TurnsTheDriversTracesOffOnce)
{
    EXPECT_EQ(untracedConnectionString(GetParam().given), GetParam().untraced);
}

INSTANTIATE_TEST_SUITE_P(
    ConnectionStrings, UntracedConnectionStringTest,
    ::testing::Values(
        UntracedCase{"DSN=line", "DSN=line;CommLog=0;Debug=0"},
        UntracedCase{"DSN=line;", "DSN=line;CommLog=0;Debug=0"},
        UntracedCase{"Driver={PostgreSQL Unicode};Server=db;PWD=s3cret",
                     "Driver={PostgreSQL Unicode};Server=db;PWD=s3cret;CommLog=0;Debug=0"},
        // The text's own traces, in any case and spacing, give way to ours.
        UntracedCase{"DSN=line;CommLog=1;Uid=station; debug = 1 ;commlog=1",
                     "DSN=line;Uid=station;CommLog=0;Debug=0"},
        // A value in braces may hold ";", "=" and "}}": it stays whole.
        UntracedCase{"DSN=line;PWD={a;CommLog=1}}b};Debug=1",
                     "DSN=line;PWD={a;CommLog=1}}b};CommLog=0;Debug=0"},
        // Keys that only hold a trace's name keep their values.
        UntracedCase{"DSN=line;CommLogFile=x;NoDebug=1",
                     "DSN=line;CommLogFile=x;NoDebug=1;CommLog=0;Debug=0"},
        UntracedCase{"a;;b=c", "a;b=c;CommLog=0;Debug=0"}));

} // namespace
