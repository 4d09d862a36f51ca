/*
 * Checks how M4Series thins a long run of samples to a few points per column of X while keeping
 * what a drawn line would show. SetUp adds a case's samples, reads the points and columns once,
 * and then sorts samples and points into those columns. The parameterised tests compare the sorted
 * lists, so the reduced series is judged against the raw samples and not against stored output.
 * The plain tests after them use few columns and trace the doubling of the width, flat runs and
 * late samples with exact numbers.
 */
#include "M4Series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

struct Sample {
    double x;
    double y;
};

// Repeatable noise in [-1, 1), the same on every system.
class Noise
{
public:
    double next()
    {
        // Unsigned arithmetic wraps at 64 bits by definition, which keeps the sequence the same
        // everywhere.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift leaves 53 bits, which a double holds exactly. Dividing by 2 to the power 52
        // gives [0, 2), and taking off 1 gives [-1, 1).
        return static_cast<double>(m_state >> 11) / 4503599627370496.0 - 1;
    }

private:
    uint64_t m_state = 2744;
};

struct SeriesCase {
    const char *name;
    std::size_t columns;
    // A function rather than a list, so the samples are built when a test runs and not while the
    // table is initialised.
    std::function<std::vector<Sample>()> samples;
};

void PrintTo(const SeriesCase &row, std::ostream *out)
{
    *out << row.name;
}

bool isDrawable(const Sample &sample)
{
    return std::isfinite(sample.x) && std::isfinite(sample.y);
}

// Where the series puts a sample's X.
double placed(double x)
{
    // Negative X and -0.0 both fail the comparison and become 0.
    return x > 0 ? x : 0;
}

bool sameSample(const PlotPoint &point, const Sample &sample)
{
    // Exact equality is right here because the points are samples that were kept, not averages.
    return point.x == placed(sample.x) && point.y == sample.y;
}

// The column X falls in, or columns.size() when none holds it.
std::size_t columnHolding(double x, const std::vector<M4Series::Column> &columns)
{
    // Finds the first column that starts after X, so the one before it is the only candidate.
    // Columns may have gaps between them, which is why its end is checked as well: with [0, 0.001)
    // and [0.005, 0.006), an X of 0.003 gets past the first start but lies in neither, and the
    // result is 2, the size.
    const auto after = std::upper_bound(
        columns.begin(), columns.end(), x,
        [](double value, const M4Series::Column &column) { return value < column.start; });
    if (after == columns.begin() || !(x < std::prev(after)->end))
        return columns.size();
    return static_cast<std::size_t>(std::prev(after) - columns.begin());
}

class M4SeriesTest : public testing::TestWithParam<SeriesCase>
{
protected:
    void SetUp() override
    {
        samples = GetParam().samples();
        for (const Sample &sample : samples)
            series.add(sample.x, sample.y);
        points = series.points();
        columns = series.columns();
        samplesIn.resize(columns.size());
        pointsIn.resize(columns.size());
        for (const Sample &sample : samples) {
            if (!isDrawable(sample))
                continue;
            drawable.push_back(sample);
            const std::size_t column = columnHolding(placed(sample.x), columns);
            // A sample that no column holds is left out here without a failure; the sum of held
            // samples in a later test then falls short of the drawable ones.
            if (column < columns.size())
                samplesIn[column].push_back(sample);
        }
        for (const PlotPoint &point : points) {
            const std::size_t column = columnHolding(point.x, columns);
            // Guards the index in the next line. A fatal failure in SetUp also keeps the test body
            // from running on half-filled lists.
            ASSERT_LT(column, columns.size()) << "point (" << point.x << ", " << point.y << ")";
            pointsIn[column].push_back(point);
        }
    }

    M4Series series{GetParam().columns};
    std::vector<Sample> samples;
    std::vector<Sample> drawable;
    std::vector<PlotPoint> points;
    std::vector<M4Series::Column> columns;
    // Per column, in the order they came.
    std::vector<std::vector<Sample>> samplesIn;
    std::vector<std::vector<PlotPoint>> pointsIn;
};

TEST_P(M4SeriesTest, CountsEverySampleAndLeavesOutOnlyTheNonFiniteOnes)
{
    EXPECT_EQ(series.count(), samples.size());
    EXPECT_EQ(series.notDrawn(), samples.size() - drawable.size());
}

TEST_P(M4SeriesTest, KeepsAtMostFourPointsPerColumn)
{
    // A series asked for no columns has one.
    const std::size_t asked = std::max<std::size_t>(GetParam().columns, 1);
    // The four are the first, last, lowest and highest sample; one sample in several roles is
    // drawn once, so there can be fewer.
    EXPECT_LE(points.size(), 4 * asked);
    EXPECT_LE(columns.size(), asked);
}

TEST_P(M4SeriesTest, ColumnsAreEqualNeighboursInXOrderAndHoldEverySample)
{
    uint64_t held = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "column " << i);
        EXPECT_LT(columns[i].start, columns[i].end);
        if (i > 0) {
            EXPECT_GE(columns[i].start, columns[i - 1].end);
            const double width = columns[i - 1].end - columns[i - 1].start;
            // The width is a difference of two rounded bounds, so it is compared with a relative
            // tolerance.
            EXPECT_NEAR(columns[i].end - columns[i].start, width, width * 1e-9);
        }
        held += samplesIn[i].size();
        EXPECT_FALSE(samplesIn[i].empty());
    }
    EXPECT_EQ(held, drawable.size());
}

TEST_P(M4SeriesTest, EachColumnDrawsTheExtremesOfItsSamples)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const M4Series::Column &column = columns[i];
        SCOPED_TRACE(testing::Message() << "column [" << column.start << ", " << column.end << ")");
        const std::vector<Sample> &in = samplesIn[i];
        const std::vector<PlotPoint> &drawn = pointsIn[i];
        ASSERT_FALSE(in.empty());
        ASSERT_FALSE(drawn.empty());
        const auto [rawLow, rawHigh] = std::minmax_element(
            in.begin(), in.end(), [](const Sample &a, const Sample &b) { return a.y < b.y; });
        const auto [drawnLow, drawnHigh] = std::minmax_element(
            drawn.begin(), drawn.end(),
            [](const PlotPoint &a, const PlotPoint &b) { return a.y < b.y; });
        // Only Y is compared, so where several samples share the extreme it doesn't matter which
        // of them is drawn.
        EXPECT_EQ(column.min, rawLow->y);
        EXPECT_EQ(column.max, rawHigh->y);
        EXPECT_EQ(drawnLow->y, rawLow->y);
        EXPECT_EQ(drawnHigh->y, rawHigh->y);
    }
}

TEST_P(M4SeriesTest, EachColumnDrawsItsFirstAndLastSampleInTheOrderTheyCame)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const M4Series::Column &column = columns[i];
        SCOPED_TRACE(testing::Message() << "column [" << column.start << ", " << column.end << ")");
        const std::vector<Sample> &in = samplesIn[i];
        const std::vector<PlotPoint> &drawn = pointsIn[i];
        ASSERT_FALSE(drawn.empty());
        EXPECT_TRUE(sameSample(drawn.front(), in.front()));
        EXPECT_TRUE(sameSample(drawn.back(), in.back()));
        // The drawn points are samples of the column, each once, in the
        // order they came.
        std::size_t next = 0;
        // Walks the samples once, without going back, so the points must appear in arrival order.
        // Stepping past a match keeps one sample from serving two points. After a miss, next lies
        // beyond the end, and the size check in the loop keeps it from being used as an index.
        for (const PlotPoint &point : drawn) {
            while (next < in.size() && !sameSample(point, in[next]))
                ++next;
            EXPECT_LT(next, in.size()) << "point (" << point.x << ", " << point.y << ")";
            ++next;
        }
    }
}

TEST_P(M4SeriesTest, DrawsTheWholeSeriesFirstAndLastSample)
{
    if (drawable.empty()) {
        EXPECT_TRUE(points.empty());
        return;
    }
    const auto drawnAnywhere = [&](const Sample &sample) {
        return std::any_of(points.begin(), points.end(),
                           [&](const PlotPoint &point) { return sameSample(point, sample); });
    };
    EXPECT_TRUE(drawnAnywhere(drawable.front()));
    EXPECT_TRUE(drawnAnywhere(drawable.back()));
}

std::vector<Sample> stepUp()
{
    std::vector<Sample> samples;
    for (int i = 0; i < 1000; ++i)
        samples.push_back({i * 0.01, i < 500 ? 0.0 : 1.0});
    return samples;
}

std::vector<Sample> spikesOfOneSample()
{
    std::vector<Sample> samples;
    for (int i = 0; i < 5000; ++i)
        samples.push_back({i * 0.1, 20.0});
    // Opposite spikes side by side: on a single column the drawn points are the first sample,
    // these two and the last, while the smaller deviations at 3001 and 4998 disappear.
    samples[1234].y = 1000;
    samples[1235].y = -1000;
    samples[3001].y = 25;
    samples[4998].y = 19.5;
    return samples;
}

std::vector<Sample> flatRun()
{
    std::vector<Sample> samples;
    for (int i = 0; i < 7000; ++i)
        samples.push_back({i * 0.1, 42.0});
    return samples;
}

// The series' extremes are its first sample (the lowest) and its last (the
// highest), each in a column with many others.
std::vector<Sample> extremesAtBothEnds()
{
    Noise noise;
    std::vector<Sample> samples;
    for (int i = 0; i < 20000; ++i)
        samples.push_back({i * 0.05, noise.next()});
    samples.front().y = -50;
    samples.back().y = 50;
    return samples;
}

// A night's repeated send: 360,000 exchanges at 100 ms, noisy, with one spike
// either way at odd places.
std::vector<Sample> night()
{
    Noise noise;
    std::vector<Sample> samples;
    samples.reserve(360000);
    for (int i = 0; i < 360000; ++i)
        samples.push_back({i * 0.1, 12 + noise.next()});
    samples[123457].y = 250;
    samples[271829].y = -3;
    return samples;
}

// Late samples: now and then one whose X lies a little behind the latest.
std::vector<Sample> outOfOrder()
{
    Noise noise;
    std::vector<Sample> samples;
    for (int i = 0; i < 30000; ++i) {
        // A late sample lies 25 steps back. For i = 3, 10, 17 and 24 that makes X negative, so
        // these are placed at 0.
        const double x = i % 7 == 3 ? i * 0.1 - 2.5 : i * 0.1;
        samples.push_back({x, noise.next() * 10});
    }
    return samples;
}

std::vector<Sample> negativeX()
{
    return {{-5, 3}, {-0.0, -2}, {0.0004, 7}, {-0.001, 1}, {0.002, 4}, {0.5, 6}, {-1e300, 5}};
}

std::vector<Sample> notAllFinite()
{
    std::vector<Sample> samples;
    for (int i = 0; i < 3000; ++i)
        samples.push_back({i * 0.1, static_cast<double>(i % 17)});
    // The first and last samples are not drawable, so the series has to begin with sample 1 and
    // end with sample 2998. The 1e300 further down is finite and must be drawn.
    samples[0].y = notANumber;
    samples[10].x = infinity;
    samples[11].y = -infinity;
    samples[12].x = notANumber;
    samples[2999].y = infinity;
    samples[1500].y = 1e300;
    return samples;
}

// Samples on each column's start and a hair below it, where the quotient of
// X by the width can round up to the column's index: the double below 0.009,
// divided by 0.001, is 9.
std::vector<Sample> onColumnBounds()
{
    std::vector<Sample> samples;
    for (int i = 1; i < 600; ++i) {
        samples.push_back({std::nextafter(i * 0.001, 0.0), static_cast<double>(i % 7)});
        samples.push_back({i * 0.001, static_cast<double>(i % 5)});
    }
    return samples;
}

std::vector<Sample> onlyNonFinite()
{
    return {{notANumber, 1}, {1, infinity}, {-infinity, 2}};
}

// Far jumps: one sample many doublings beyond the rest, then one beyond any
// sensible time.
std::vector<Sample> farJumps()
{
    // Once 1e300 has widened the columns, the samples near 1e6 share one with those near 0, and
    // the merges must have kept -5 and 5 as its extremes.
    return {{0, 1}, {0.0005, 2}, {0.0015, 0}, {1e6, 5}, {1e6 + 0.001, -5}, {1e300, 9}};
}

// The odd column counts 7 and 13 leave a last column without a partner when neighbours merge.
const SeriesCase seriesCases[] = {
    {"StepUp", M4Series::DefaultColumns, stepUp},
    {"StepUpOnFewColumns", 7, stepUp},
    {"SpikesOfOneSample", M4Series::DefaultColumns, spikesOfOneSample},
    {"SpikesOfOneSampleOnOneColumn", 1, spikesOfOneSample},
    {"FlatRun", M4Series::DefaultColumns, flatRun},
    {"ExtremesAtBothEnds", M4Series::DefaultColumns, extremesAtBothEnds},
    {"ExtremesAtBothEndsOnAnOddNumberOfColumns", 13, extremesAtBothEnds},
    {"Night", M4Series::DefaultColumns, night},
    {"OutOfOrder", M4Series::DefaultColumns, outOfOrder},
    {"OutOfOrderOnFewColumns", 10, outOfOrder},
    {"NegativeX", M4Series::DefaultColumns, negativeX},
    {"OnColumnBounds", M4Series::DefaultColumns, onColumnBounds},
    {"NotAllFinite", M4Series::DefaultColumns, notAllFinite},
    {"OnlyNonFinite", M4Series::DefaultColumns, onlyNonFinite},
    {"FarJumps", M4Series::DefaultColumns, farJumps},
    {"NoColumnsAskedFor", 0, stepUp},
};
INSTANTIATE_TEST_SUITE_P(Series, M4SeriesTest, testing::ValuesIn(seriesCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct Drawn {
    double x;
    double y;
};

std::vector<Drawn> drawnOf(const M4Series &series)
{
    std::vector<Drawn> drawn;
    for (const PlotPoint &point : series.points())
        drawn.push_back({point.x, point.y});
    return drawn;
}

// Comparing vectors needs this operator, found through the namespace of Drawn.
bool operator==(const Drawn &a, const Drawn &b)
{
    return a.x == b.x && a.y == b.y;
}

void PrintTo(const Drawn &point, std::ostream *out)
{
    *out << '(' << point.x << ", " << point.y << ')';
}

TEST(M4Series, DoublingMergesNeighboursKeepingTheEarlierFirstAndTheLaterLast)
{
    M4Series series(4);
    series.add(0.0000, 5);
    series.add(0.0005, 1);
    series.add(0.0010, 9);
    series.add(0.0015, 3);
    series.add(0.0020, 2);
    series.add(0.0030, 8);
    series.add(0.0035, 6);
    ASSERT_EQ(series.columns().size(), 4u);
    EXPECT_EQ(series.columns().back().end, 0.004);

    // Beyond four columns of 1 ms: 2 ms wide, the first holding what the
    // first two held.
    series.add(0.0040, 4);
    // The merged first column holds four samples, each in another role: 0 is the first, 0.0005 the
    // lowest, 0.0010 the highest and 0.0015 the last. In the second, 0.0020 is both first and
    // lowest, so three points remain, and 0.0040 stands alone in the third. That makes the eight
    // points expected below.
    const auto columns = series.columns();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].start, 0);
    EXPECT_EQ(columns[0].end, 0.002);
    EXPECT_EQ(columns[0].min, 1);
    EXPECT_EQ(columns[0].max, 9);
    EXPECT_EQ(columns[1].min, 2);
    EXPECT_EQ(columns[1].max, 8);
    EXPECT_EQ(drawnOf(series), (std::vector<Drawn>{{0.0000, 5},
                                                   {0.0005, 1},
                                                   {0.0010, 9},
                                                   {0.0015, 3},
                                                   {0.0020, 2},
                                                   {0.0030, 8},
                                                   {0.0035, 6},
                                                   {0.0040, 4}}));
}

TEST(M4Series, WidthDoublesOnlyAsOftenAsAnXNeeds)
{
    M4Series series(10);
    series.add(0.0099, 1);
    EXPECT_DOUBLE_EQ(series.columns().front().end - series.columns().front().start, 0.001);
    // A column's end is exclusive: ten columns of 1 ms hold 0.0099 but not 0.01, which doubles the
    // width once.
    series.add(0.01, 1);
    EXPECT_DOUBLE_EQ(series.columns().front().end - series.columns().front().start, 0.002);
    // 36,000 s in ten columns: 1 ms doubled until ten of them pass it.
    series.add(36000, 1);
    // 22 doublings give 4194.304 s a column and a reach of about 41943 s; 21 would reach only
    // about 20972 s.
    EXPECT_DOUBLE_EQ(series.columns().back().end - series.columns().back().start,
                     0.001 * 4194304);
}

TEST(M4Series, AFlatRunDrawsItsFirstAndLastSampleOnly)
{
    M4Series series(1);
    for (int i = 0; i < 100; ++i)
        series.add(i * 0.00001, 7);
    // The hundred samples end below 1 ms and share the one column. Their equal Y leaves no
    // separate lowest or highest point. The last X is written as the same product as in the loop,
    // so both round to the same double.
    EXPECT_EQ(drawnOf(series), (std::vector<Drawn>{{0, 7}, {99 * 0.00001, 7}}));
}

TEST(M4Series, ALateSampleGoesIntoItsOwnColumn)
{
    M4Series series(10);
    series.add(0.0055, 1);
    // 0.0012 arrives second but belongs to an earlier column, so columns and points come out in
    // order of X, not of arrival.
    series.add(0.0012, 2);
    const auto columns = series.columns();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].start, 0.001);
    EXPECT_EQ(columns[0].max, 2);
    EXPECT_EQ(drawnOf(series), (std::vector<Drawn>{{0.0012, 2}, {0.0055, 1}}));
}

} // namespace
