// Writes sample plots into a folder, for check-svg-plots to read with a real
// XML parser: one of each kind, texts that need escaping, a night's series,
// limits outside a histogram's bins.
// Beside them, index.tsv names each file's title and what it marks:
//   file, title, failed exchanges, missed beats, no-reply stretches, bars.

#include "M4Series.h"
#include "SvgPlot.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

namespace {

// Binary mode keeps "\n" as one byte on Windows too. The state is read after close(), because
// buffered text may fail to reach the disk only then; a file that could not be opened also ends as
// false.
bool written(const std::string &path, const std::string &text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    return static_cast<bool>(file);
}

// The histogram samples in main fill this by position, so the order of the fields matters; counts
// left out there stay 0.
struct Sample {
    std::string file;
    std::string title;
    std::string svg;
    uint64_t failures = 0;
    uint64_t missedBeats = 0;
    std::size_t noReply = 0;
    uint64_t bars = 0;
};

// Adds up the events, not the columns that hold them: the short sample's failures of 3 and 1 give
// 4 from two columns. Stretches without a reply are counted one by one.
Sample lineSample(const std::string &file, const LinePlot &plot)
{
    Sample sample{file, plot.title, svgLinePlot(plot)};
    for (const EventColumn &column : plot.failures)
        sample.failures += column.count;
    for (const EventColumn &column : plot.missedBeats)
        sample.missedBeats += column.count;
    sample.noReply = plot.noReply.size();
    return sample;
}

// A night's repeated send at 100 ms: noisy, with failures, missed beats and
// an hour without replies.
LinePlot night()
{
    LinePlot plot;
    plot.id = "real";
    plot.title = "Real value, Pump \"P-7\" <line 3> & co \u2013 Příliš žluťoučký kůň";
    plot.xLabel = "time since the step started";
    plot.yLabel = "value (°C)";
    plot.xSpan = 36000;
    plot.min = 10;
    plot.max = 14;
    M4Series series;
    EventColumns failures;
    EventColumns missedBeats;
    EventColumns noReply;
    // A constant start and unsigned arithmetic, which wraps at 2^64 by definition, give the same
    // night on each run.
    uint64_t noise = 2744;
    for (int i = 0; i < 360000; ++i) {
        const double x = i * 0.1;
        noise = noise * 6364136223846793005ULL + 1442695040888963407ULL;
        // Half open: i from 72000 to 107999, so 36000 sends. Each counts as a failure too, and the
        // continue keeps the random failures and missed beats below out of this hour.
        if (x >= 7200 && x < 10800) {
            noReply.add(x);
            failures.add(x);
            series.add(x, std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        // The shift leaves 24 bits and 16777216 is 2^24, so the quotient is in [0, 1) and the
        // value in [11.5, 12.5), inside the limits of 10 and 14.
        series.add(x, 12 + static_cast<double>(noise >> 40) / 16777216.0 - 0.5);
        if (noise % 9973 == 0)
            failures.add(x);
        if (noise % 4999 == 1)
            missedBeats.add(x, 1 + noise % 3);
    }
    plot.points = series.points();
    plot.failures = failures.columns();
    plot.missedBeats = missedBeats.columns();
    plot.noReply = noReply.spans();
    return plot;
}

} // namespace

// Returns 2 for wrong usage, 1 when a file cannot be written and 0 when all are. The folder must
// exist, as opening a file does not create it.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: plot_samples FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];

    LinePlot empty;
    empty.id = "status";
    empty.title = "Status";
    empty.xLabel = "time since the step started";
    empty.yLabel = "status";
    empty.xSpan = 90;
    // A limit of 0 is set, unlike an empty optional, so this plot has a limit but no values.
    empty.equals = 0;

    LinePlot short_;
    short_.id = "d1";
    // The "&amp;" is literal text: its ampersand has to be escaped again, or a parser would read
    // back a bare "&".
    short_.title = "D1 <b>&amp;</b> 'quoted' \"twice\"";
    short_.xLabel = "čas & <time>";
    short_.yLabel = "tlak \"p\" (kPa)";
    short_.xSpan = 59;
    for (int i = 0; i < 590; ++i)
        short_.points.push_back({i * 0.1, (i % 50) * 0.01});
    short_.failures = {{12.3, 12.4, 3}, {40.96, 41.024, 1}};
    short_.missedBeats = {{30, 30.1, 2}};
    short_.noReply = {{50, 52.5}};

    Histogram histogram = readableHistogramOf({{1.2, 40}, {1.3, 100}, {2.75, 12}, {9.9, 1}}, 0.001);
    histogram.id = "call-time";
    histogram.title = "Call times \u2264 10 ms & <more>";
    histogram.xLabel = "call time (ms)";
    histogram.yLabel = "exchanges";
    histogram.limit = 5;
    // The number of values in the bars, not of bars: 40 + 100 + 12 + 1 = 153.
    uint64_t bars = 0;
    for (const uint64_t count : histogram.counts)
        bars += count;

    // Limits outside the values, on either side: the axis reaches a near
    // one, and a far one is told of beside it.
    Histogram limitBeyond = readableHistogramOf({{1.2, 40}, {1.3, 100}, {2.75, 12}}, 0.001, 2.9);
    limitBeyond.id = "call-time";
    limitBeyond.title = "Call times below their limit";
    limitBeyond.limit = 2.9;
    Histogram limitBelow = readableHistogramOf({{21.5, 3}, {24, 8}, {29.25, 1}}, 0.001, 7);
    limitBelow.id = "call-time";
    limitBelow.title = "Call times all above their limit";
    limitBelow.limit = 7;

    Histogram emptyHistogram = histogramOf({});
    emptyHistogram.id = "call-time";
    emptyHistogram.title = "No calls";

    // The literal totals are sums of the counts given above, 40 + 100 + 12 = 152 and 3 + 8 + 1 =
    // 12, so a value lost in binning would show as a difference from the index.
    const Sample samples[] = {
        lineSample("night.svg", night()),
        lineSample("short.svg", short_),
        lineSample("empty.svg", empty),
        {"histogram.svg", histogram.title, svgHistogram(histogram), 0, 0, 0, bars},
        {"limit-beyond.svg", limitBeyond.title, svgHistogram(limitBeyond), 0, 0, 0, 152},
        {"limit-below.svg", limitBelow.title, svgHistogram(limitBelow), 0, 0, 0, 12},
        {"empty-histogram.svg", emptyHistogram.title, svgHistogram(emptyHistogram)},
    };
    std::string index;
    for (const Sample &sample : samples) {
        if (!written(folder + "/" + sample.file, sample.svg)) {
            std::fprintf(stderr, "plot_samples: cannot write %s\n", sample.file.c_str());
            return 1;
        }
        // Titles go in unescaped, as a parser would give them back. A tab or line break in one
        // would shift the columns.
        index += sample.file + '\t' + sample.title + '\t' + std::to_string(sample.failures) + '\t'
                 + std::to_string(sample.missedBeats) + '\t' + std::to_string(sample.noReply)
                 + '\t' + std::to_string(sample.bars) + '\n';
    }
    // Written after the plots, so a run that fails on one of them writes no index.
    if (!written(folder + "/index.tsv", index)) {
        std::fprintf(stderr, "plot_samples: cannot write index.tsv\n");
        return 1;
    }
    return 0;
}
