// The start-up benchmark: the program, on the simulated device and with no
// arguments, a minimal Qt window of the same size and the same window with
// one line of text, started in turn on the X server that DISPLAY names; with
// --earlier, an earlier build of the program too. Each start is timed from
// just before the exec to the server's report that the window is mapped, and
// its resident memory is read as the window is mapped and once the program
// has gone idle. The goals hold against the window with text: the program
// shows text, and no window that does can be mapped before the fonts are
// loaded, the largest single step of a start. The window without text shows
// what those fonts cost. A missed goal is a finding, not a failure, so it
// exits 0 whenever it could measure.

#include "FigureReport.h"
#include "MachineLoad.h"
#include "MapWatcher.h"
#include "Spread.h"
#include "StartMeasurement.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double TimeGoal = 1.10;
constexpr double MemoryGoal = 1.15;

struct StartupOptions
{
    int runs = 0;
    std::string program;
    std::string minimalWindow;
    std::string textWindow;
    std::string earlierBuild;
};

struct Contender
{
    std::string name;
    std::string path;
    std::vector<StartFigures> starts;
    bool holdsTheGoals = false;
};

StartupOptions readOptions(const QCoreApplication &application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Times the program's start against minimal Qt windows on the X server of DISPLAY.");
    parser.addHelpOption();
    const QDir beside(QCoreApplication::applicationDirPath());
    const QCommandLineOption runs("runs", "Measured starts of each, taken in turn.", "count",
                                  "21");
    const QCommandLineOption program("program", "The program to start.", "path",
                                     beside.filePath("morv2744-test"));
    const QCommandLineOption minimal("minimal-window", "The minimal window to compare with.",
                                     "path", beside.filePath("morv2744-bench-minimal-window"));
    const QCommandLineOption text("text-window", "The window with one line of text to compare with.",
                                  "path", beside.filePath("morv2744-bench-text-window"));
    const QCommandLineOption earlier("earlier", "An earlier build of the program, to compare with.",
                                     "path");
    parser.addOptions({runs, program, minimal, text, earlier});
    parser.process(application);
    bool readable = false;
    const int count = parser.value(runs).toInt(&readable);
    if (!readable || count <= 0) {
        std::fputs("--runs wants a positive whole number\n", stderr);
        std::exit(2);
    }
    return {count, parser.value(program).toStdString(), parser.value(minimal).toStdString(),
            parser.value(text).toStdString(), parser.value(earlier).toStdString()};
}

double medianOf(const std::vector<StartFigures> &starts, double (*figure)(const StartFigures &))
{
    std::vector<double> values;
    for (const StartFigures &start : starts)
        values.push_back(figure(start));
    return spreadOf(values).median;
}

double toMap(const StartFigures &start)
{
    return start.millisecondsToMap;
}

double residentAtMap(const StartFigures &start)
{
    return static_cast<double>(start.residentAtMapKiB);
}

double residentIdle(const StartFigures &start)
{
    return static_cast<double>(start.residentIdleKiB);
}

std::string timeSpread(const Contender &contender)
{
    std::vector<double> milliseconds;
    for (const StartFigures &start : contender.starts)
        milliseconds.push_back(start.millisecondsToMap);
    const Spread spread = spreadOf(milliseconds);
    return "min " + fixed(spread.min, 1) + "  median " + fixed(spread.median, 1) + "  max "
           + fixed(spread.max, 1);
}

void printRatio(std::string_view name, double ratio, std::optional<double> goal)
{
    if (goal)
        printFigure(name, fixed(ratio, 2), {"goal <= " + fixed(*goal, 2), ratio <= *goal});
    else
        printFigure(name, fixed(ratio, 2));
}

double ratioOfMedians(const Contender &program, const Contender &yardstick,
                      double (*figure)(const StartFigures &))
{
    return medianOf(program.starts, figure) / medianOf(yardstick.starts, figure);
}

std::optional<double> goalAgainst(const Contender &yardstick, double goal)
{
    return yardstick.holdsTheGoals ? std::optional<double>(goal) : std::nullopt;
}

void printResident(const Contender &contender)
{
    printFigure(contender.name + " when mapped", fixed(medianOf(contender.starts, residentAtMap), 0));
    printFigure(contender.name + " once idle", fixed(medianOf(contender.starts, residentIdle), 0));
}

void report(const Contender &program, const std::vector<const Contender *> &yardsticks)
{
    printHeading("From exec to the window mapped, ms");
    printFigure(program.name, timeSpread(program));
    for (const Contender *yardstick : yardsticks)
        printFigure(yardstick->name, timeSpread(*yardstick));
    for (const Contender *yardstick : yardsticks)
        printRatio("ratio to " + yardstick->name, ratioOfMedians(program, *yardstick, toMap),
                   goalAgainst(*yardstick, TimeGoal));

    printHeading("Resident memory (VmRSS), median, KiB");
    printResident(program);
    for (const Contender *yardstick : yardsticks)
        printResident(*yardstick);
    for (const Contender *yardstick : yardsticks) {
        printRatio("ratio to " + yardstick->name + ", mapped",
                   ratioOfMedians(program, *yardstick, residentAtMap), std::nullopt);
        printRatio("ratio to " + yardstick->name + ", idle",
                   ratioOfMedians(program, *yardstick, residentIdle),
                   goalAgainst(*yardstick, MemoryGoal));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const StartupOptions options = readOptions(application);
    // Both start on the X server whatever the caller's environment chose
    // for Qt programs, such as the offscreen platform of the tests.
    qputenv("QT_QPA_PLATFORM", "xcb");
    Contender program{"morv2744-test", options.program, {}};
    Contender minimal{"minimal window", options.minimalWindow, {}};
    Contender text{"window with text", options.textWindow, {}, true};
    Contender earlier{"earlier build", options.earlierBuild, {}};
    std::vector<Contender *> everyContender{&program, &text, &minimal};
    if (!earlier.path.empty())
        everyContender.push_back(&earlier);
    const std::vector<const Contender *> yardsticks(everyContender.begin() + 1,
                                                     everyContender.end());
    try {
        MapWatcher watcher;
        printFigure("machine load at the start", machineLoadText());
        printFigure("starts of each, in turn", std::to_string(options.runs)
                                                   + ", after one unmeasured start of each");
        // The first starts read the programs and Qt's libraries from disk.
        for (Contender *contender : everyContender)
            measureStart(contender->path, watcher);
        for (int run = 0; run < options.runs; ++run) {
            for (Contender *contender : everyContender)
                contender->starts.push_back(measureStart(contender->path, watcher));
        }
        report(program, yardsticks);
        printFigure("machine load at the end", machineLoadText());
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
