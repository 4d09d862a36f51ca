// Runs of sends without a reply, each one stretch however many sends it
// holds and however far apart they lie; a reply between two runs parts them.

#include "Stretches.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct Send {
    double x;
    bool unanswered;
};

struct Run {
    double from, to;   // the first and the last unanswered send's x
};

struct StretchesCase {
    const char *name;
    std::vector<Send> sends;
    std::vector<Run> runs;
};

void PrintTo(const StretchesCase &row, std::ostream *out)
{
    *out << row.name;
}

std::vector<Send> everySend(int count, double interval, double unansweredFrom, double unansweredTo)
{
    std::vector<Send> sends;
    for (int i = 0; i < count; ++i) {
        const double x = i * interval;
        sends.push_back({x, x >= unansweredFrom && x < unansweredTo});
    }
    return sends;
}

const StretchesCase cases[] = {
    {"None", everySend(100, 1, -1, -1), {}},
    {"ThreeSendsFarApart", {{0, true}, {10, true}, {20, true}}, {{0, 20}}},
    {"OneSendAlone", {{0, false}, {5, true}, {10, false}}, {{5, 5}}},
    {"PartedByAReply", {{0, true}, {1, true}, {50, false}, {99, true}, {100, true}},
     {{0, 1}, {99, 100}}},
    {"EverySendOfTheStep", everySend(3, 0.05, 0, 1), {{0, 0.1}}},
    // A night's sends at 100 ms, an hour of them unanswered: the run spans
    // more columns than the grid's first doubling held.
    {"AnHourOfANight", everySend(360000, 0.1, 7200, 10800), {{7200, 10799.9}}},
    {"FromTheFirstSendOn", everySend(2000, 1, 0, 1e9), {{0, 1999}}},
};

class StretchesTest : public testing::TestWithParam<StretchesCase> {};

TEST_P(StretchesTest, ARunOfUnansweredSendsIsOneStretch)
{
    const StretchesCase &row = GetParam();
    Stretches stretches;
    double last = 0;
    for (const Send &send : row.sends) {
        stretches.add(send.x, send.unanswered);
        last = send.x;
    }
    const std::vector<Span> spans = stretches.spans();
    ASSERT_EQ(spans.size(), row.runs.size());
    // A column of the grid the step's sends filled: the spans' ends are
    // the columns' around the run's sends.
    double column = 0.001;
    while (column * M4Series::DefaultColumns <= last)
        column *= 2;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_LE(spans[i].start, row.runs[i].from) << i;
        EXPECT_GT(spans[i].start, row.runs[i].from - column) << i;
        EXPECT_GT(spans[i].end, row.runs[i].to) << i;
        EXPECT_LE(spans[i].end, row.runs[i].to + column + 1e-9) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sends, StretchesTest, testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
