/*
 * Checks that EventColumns counts events in equal columns of time, without losing any when the
 * columns widen, and joins occupied neighbours into spans. The fixture adds a case's events in
 * SetUp, and the parameterised tests compare columns(), spans() and total() with the raw list. The
 * plain tests use few columns, starting 1 ms wide, so that bounds and counts can be worked out by
 * hand.
 */
#include "EventColumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <ostream>
#include <vector>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

struct Event {
    double x;
    uint64_t count;
};

struct EventsCase {
    const char *name;
    std::size_t columns;
    std::vector<Event> events;
};

void PrintTo(const EventsCase &row, std::ostream *out)
{
    *out << row.name;
}

class EventColumnsTest : public testing::TestWithParam<EventsCase>
{
protected:
    void SetUp() override
    {
        for (const Event &event : GetParam().events)
            events.add(event.x, event.count);
    }

    uint64_t added() const
    {
        // The start value sets the type of the sum; a plain 0 would add up in int.
        return std::accumulate(GetParam().events.begin(), GetParam().events.end(), uint64_t{0},
                               [](uint64_t sum, const Event &event) { return sum + event.count; });
    }

    EventColumns events{GetParam().columns};
};

TEST_P(EventColumnsTest, CountsSumToAllAdded)
{
    uint64_t counted = 0;
    for (const EventColumn &column : events.columns()) {
        EXPECT_GT(column.count, 0u);
        counted += column.count;
    }
    EXPECT_EQ(counted, added());
    EXPECT_EQ(events.total(), added());
    EXPECT_LE(events.columns().size(), GetParam().columns > 0 ? GetParam().columns : 1);
}

TEST_P(EventColumnsTest, EachColumnCountsTheFiniteEventsBetweenItsBounds)
{
    for (const EventColumn &column : events.columns()) {
        uint64_t between = 0;
        for (const Event &event : GetParam().events) {
            // Mirrors where the columns put an event: a negative X and -0.0 both count at 0.
            const double x = event.x > 0 ? event.x : 0;
            if (std::isfinite(event.x) && x >= column.start && x < column.end)
                between += event.count;
        }
        // Events without a finite X count where the latest one stood.
        EXPECT_LE(between, column.count) << "[" << column.start << ", " << column.end << ")";
    }
}

TEST_P(EventColumnsTest, SpansCoverTheColumnsAndNoTwoTouch)
{
    const auto columns = events.columns();
    const auto spans = events.spans();
    for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_LT(spans[i].start, spans[i].end);
        if (i > 0) {
            // Strictly greater, because spans that touch should have been merged into one.
            EXPECT_GT(spans[i].start, spans[i - 1].end);
        }
    }
    for (const EventColumn &column : columns) {
        EXPECT_TRUE(std::any_of(spans.begin(), spans.end(), [&](const Span &span) {
            return span.start <= column.start && column.end <= span.end;
        })) << "[" << column.start << ", " << column.end << ")";
    }
}

// 600 columns of 1 ms reach 0.6 s, so the event at 36000 s takes 16 doublings, to 65.536 s a
// column. With seven columns the last has no neighbour to merge with when the width doubles.
// Events with a count of zero must not produce a column.
const EventsCase eventsCases[] = {
    {"None", 600, {}},
    {"One", 600, {{12.3, 1}}},
    {"ManyInOneColumn", 600, {{1, 1}, {1.0001, 2}, {1.0002, 3}}},
    {"ThroughManyDoublings",
     600,
     {{0, 1}, {0.0005, 4}, {0.25, 1}, {3, 7}, {100, 1}, {3599.9, 2}, {36000, 1}}},
    {"OnAnOddNumberOfColumns", 7, {{0.001, 1}, {0.002, 1}, {0.0065, 1}, {0.0071, 5}, {1, 2}}},
    {"LateAndNegative", 600, {{10, 1}, {2, 3}, {-4, 2}, {-0.0, 1}}},
    {"NotFinite", 600, {{notANumber, 2}, {5, 1}, {infinity, 3}, {-infinity, 1}, {2, 1}}},
    {"ZeroCounts", 600, {{1, 0}, {2, 0}}},
    {"NoColumnsAskedFor", 0, {{1, 1}, {2, 2}}},
};
INSTANTIATE_TEST_SUITE_P(Events, EventColumnsTest, testing::ValuesIn(eventsCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(EventColumns, NeighbouringColumnsMergeIntoOneSpan)
{
    EventColumns noReply(10);
    noReply.add(0.0005);
    noReply.add(0.0015);
    noReply.add(0.0025);
    noReply.add(0.0075);
    const auto spans = noReply.spans();
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].start, 0);
    EXPECT_EQ(spans[0].end, 0.003);
    EXPECT_EQ(spans[1].start, 0.007);
    EXPECT_EQ(spans[1].end, 0.008);
}

TEST(EventColumns, DoublingAddsNeighboursCounts)
{
    EventColumns failures(4);
    failures.add(0.0005, 2);
    failures.add(0.0015, 3);
    failures.add(0.0035, 1);
    // Four columns of 1 ms end at 0.004, so this event doubles the width to 2 ms. The counts 2 and
    // 3 from the first two columns become 5, 0.0035 falls in the second column and 0.0045 in the
    // third.
    failures.add(0.0045, 4);
    const auto columns = failures.columns();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].count, 5u);
    EXPECT_EQ(columns[0].end, 0.002);
    EXPECT_EQ(columns[1].count, 1u);
    EXPECT_EQ(columns[2].count, 4u);
}

TEST(EventColumns, AnEventWithoutATimeCountsWhereTheLatestStood)
{
    EventColumns failures(10);
    failures.add(0.0042);
    failures.add(0.0011);
    // The latest is the one with the greatest X, not the one added last: the two events join
    // 0.0042, making three there, and not 0.0011.
    failures.add(notANumber, 2);
    const auto columns = failures.columns();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[1].start, 0.004);
    EXPECT_EQ(columns[1].count, 3u);
}

} // namespace
