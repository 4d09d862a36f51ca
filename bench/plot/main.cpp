// morv2744-bench-plot: what the HTML report's plots cost for a night's
// repeated send: 360,000 exchanges at 100 ms reduced as they come, then drawn
// as SVG, with events in some columns and in every one; and the call times'
// histogram.

#include "FigureReport.h"
#include "MachineLoad.h"
#include "M4Series.h"
#include "SvgPlot.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// A report holds about five plots; each may take a fifth of its budget.
constexpr double PlotBudgetSeconds = 1.0 / 5;
// Integer arithmetic: 400,000 bytes for each plot.
constexpr std::size_t PlotBudgetBytes = 2'000'000 / 5;

struct Options
{
    int exchanges = 360000;
    int repeats = 21;
};

Options readOptions(int argc, char **argv)
{
    Options options;
    // Arguments are read as pairs of a name and a value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        // atoi gives 0 for text that is not a number, so such a value fails the checks below and
        // ends in the usage message, as does an unknown name.
        const int value = std::atoi(argv[i + 1]);
        if (name == "--exchanges" && value > 0)
            options.exchanges = value;
        else if (name == "--repeats" && value > 0)
            options.repeats = value;
        else {
            std::cerr << "usage: morv2744-bench-plot [--exchanges N] [--repeats N]\n";
            std::exit(2);
        }
    }
    return options;
}

// Repeatable noise in [0, 1).
class Noise
{
public:
    double next()
    {
        // The unsigned product and sum wrap around at 64 bits, which is well defined and part of
        // the generator.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift leaves 53 bits, as many as a double holds exactly, and the divisor is 2 to the
        // 53rd, so the result never reaches 1.
        return static_cast<double>(m_state >> 11) / 9007199254740992.0;
    }

private:
    // The fixed start makes every run work on the same values, so timings of different runs stay
    // comparable.
    uint64_t m_state = 2744;
};

std::string milliseconds(double seconds)
{
    return fixed(seconds * 1000, 2) + " ms";
}

std::string kilobytes(std::size_t bytes)
{
    return fixed(static_cast<double>(bytes) / 1000, 1) + " kB";
}

// Calls draw the given number of times and returns the middle time, which a single slow draw
// hardly moves. With 21 repeats that is index 10 of the sorted times; an even count takes the
// upper of the two middle ones. It needs at least one repeat.
template <class Draw>
double medianSeconds(int repeats, Draw draw)
{
    std::vector<double> took;
    for (int i = 0; i < repeats; ++i) {
        const auto started = Clock::now();
        draw();
        took.push_back(Seconds(Clock::now() - started).count());
    }
    std::sort(took.begin(), took.end());
    return took[took.size() / 2];
}

void printPlot(const std::string &name, const LinePlot &plot, int repeats)
{
    std::size_t bytes = 0;
    // The size is stored outside the lambda, so the drawn text is used and its length is at hand
    // after timing; the last draw's size is the one printed.
    const double took = medianSeconds(repeats, [&] { bytes = svgLinePlot(plot).size(); });
    printFigure(name + ", drawn in", milliseconds(took),
                {"under " + milliseconds(PlotBudgetSeconds), took < PlotBudgetSeconds});
    printFigure(name + ", SVG", kilobytes(bytes),
                {"under " + kilobytes(PlotBudgetBytes), bytes < PlotBudgetBytes});
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = readOptions(argc, argv);
    std::cout << "machine load: " << machineLoadText() << '\n';

    printHeading("A night's repeated send, reduced as it comes");
    Noise noise;
    M4Series series;
    EventColumns failures;
    EventColumns missedBeats;
    std::map<double, uint64_t> callTimes;
    std::vector<double> values(static_cast<std::size_t>(options.exchanges));
    // The noise is made before the clock starts, so the loop below does not pay for it.
    for (double &value : values)
        value = 12 + noise.next();
    const auto started = Clock::now();
    for (int i = 0; i < options.exchanges; ++i) {
        // Exchanges lie 0.1 s apart, so number 600 falls at 60 s.
        const double x = i * 0.1;
        series.add(x, values[static_cast<std::size_t>(i)]);
        // Failures and missed beats recur at different distances, starting with exchange 0. In
        // 360,000 exchanges they make 362 and 241 events, and their cost is part of the time
        // measured.
        if (i % 997 == 0)
            failures.add(x);
        if (i % 1499 == 0)
            missedBeats.add(x);
    }
    const Seconds reduced = Clock::now() - started;
    // Counted outside the timed part. Cutting to hundredths puts 12.347 under 12.34, which leaves
    // about a hundred distinct keys however many exchanges there are.
    for (int i = 0; i < options.exchanges; ++i)
        ++callTimes[static_cast<int>(values[static_cast<std::size_t>(i)] * 100) / 100.0];
    printFigure("exchanges", std::to_string(options.exchanges));
    printFigure("reduced per exchange",
                fixed(reduced.count() / options.exchanges * 1e9, 1) + " ns");
    printFigure("points kept", std::to_string(series.points().size()));

    printHeading("Its plot, median of " + std::to_string(options.repeats) + " draws");
    LinePlot plot;
    plot.id = "real";
    plot.title = "Real value";
    plot.xLabel = "time since the step started";
    plot.yLabel = "value";
    // In seconds, like the x of the points: 360,000 exchanges span 36,000 s, or ten hours.
    plot.xSpan = options.exchanges * 0.1;
    plot.points = series.points();
    // The values lie from 12 up to 13, so these limits leave half a unit free on either side.
    plot.min = 11.5;
    plot.max = 13.5;
    plot.failures = failures.columns();
    plot.missedBeats = missedBeats.columns();
    printPlot("events in some columns", plot, options.repeats);

    // The most a plot can hold: every kind of event in every column, the
    // device silent in every other one.
    EventColumns everywhere;
    EventColumns everyOther;
    for (std::size_t column = 0; column < M4Series::DefaultColumns; ++column) {
        // The half aims at the middle of a column, away from the edges where rounding could put
        // the event into a neighbour.
        const double x = (column + 0.5) * plot.xSpan / M4Series::DefaultColumns;
        everywhere.add(x);
        if (column % 2 == 0)
            everyOther.add(x);
    }
    // Only the events are replaced; the points and the axes stay, so the two plots differ by the
    // events' cost alone.
    plot.failures = everywhere.columns();
    plot.missedBeats = everywhere.columns();
    plot.noReply = everyOther.spans();
    printPlot("events in every column", plot, options.repeats);

    printHeading("The call times' histogram");
    // The map iterates in ascending order, so the pairs come sorted by call time.
    const std::vector<std::pair<double, uint64_t>> valueCounts(callTimes.begin(), callTimes.end());
    Histogram histogram;
    std::size_t bytes = 0;
    // Binning is repeated together with drawing, so the median covers both.
    const double took = medianSeconds(options.repeats, [&] {
        histogram = histogramOf(valueCounts);
        bytes = svgHistogram(histogram).size();
    });
    printFigure("binned and drawn in", milliseconds(took),
                {"under " + milliseconds(PlotBudgetSeconds), took < PlotBudgetSeconds});
    printFigure("SVG", kilobytes(bytes),
                {"under " + kilobytes(PlotBudgetBytes), bytes < PlotBudgetBytes});
    return 0;
}
