// The start-up benchmark: the program, on the simulated device and with no
// arguments, and a minimal Qt window of the same size, started in turn on
// the X server that DISPLAY names. Each start is timed from just before the
// exec to the server's report that the window is mapped, and its resident
// memory is read as the window is mapped and once the program has gone idle.
// The medians of the two are compared against the goals; a missed goal is a
// finding, not a failure, so it exits 0 whenever it could measure.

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
};

struct Contender
{
    std::string name;
    std::string path;
    std::vector<StartFigures> starts;
};

StartupOptions readOptions(const QCoreApplication &application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Times the program's start against a minimal Qt window on the X server of DISPLAY.");
    parser.addHelpOption();
    const QDir beside(QCoreApplication::applicationDirPath());
    const QCommandLineOption runs("runs", "Measured starts of each, taken in turn.", "count",
                                  "11");
    const QCommandLineOption program("program", "The program to start.", "path",
                                     beside.filePath("morv2744-test"));
    const QCommandLineOption minimal("minimal-window", "The minimal window to compare with.",
                                     "path", beside.filePath("morv2744-bench-minimal-window"));
    parser.addOptions({runs, program, minimal});
    parser.process(application);
    bool readable = false;
    const int count = parser.value(runs).toInt(&readable);
    if (!readable || count <= 0) {
        std::fputs("--runs wants a positive whole number\n", stderr);
        std::exit(2);
    }
    return {count, parser.value(program).toStdString(), parser.value(minimal).toStdString()};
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

void printRatio(std::string_view name, double ratio, double goal)
{
    printFigure(name, fixed(ratio, 2), {"goal <= " + fixed(goal, 2), ratio <= goal});
}

void report(const Contender &program, const Contender &minimal)
{
    printHeading("From exec to the window mapped, ms");
    printFigure(program.name, timeSpread(program));
    printFigure(minimal.name, timeSpread(minimal));
    printRatio("ratio of the medians", medianOf(program.starts, toMap) / medianOf(minimal.starts, toMap),
               TimeGoal);

    printHeading("Resident memory (VmRSS), median, KiB");
    for (const Contender *contender : {&program, &minimal}) {
        printFigure(contender->name + " when mapped", fixed(medianOf(contender->starts, residentAtMap), 0));
        printFigure(contender->name + " once idle", fixed(medianOf(contender->starts, residentIdle), 0));
    }
    printFigure("ratio when mapped", fixed(medianOf(program.starts, residentAtMap)
                                               / medianOf(minimal.starts, residentAtMap),
                                           2));
    printRatio("ratio once idle",
               medianOf(program.starts, residentIdle) / medianOf(minimal.starts, residentIdle),
               MemoryGoal);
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
    Contender minimal{"minimal Qt window", options.minimalWindow, {}};
    try {
        MapWatcher watcher;
        printFigure("machine load at the start", machineLoadText());
        printFigure("starts of each, in turn", std::to_string(options.runs)
                                                   + ", after one unmeasured start of each");
        // The first starts read the programs and Qt's libraries from disk.
        measureStart(program.path, watcher);
        measureStart(minimal.path, watcher);
        for (int run = 0; run < options.runs; ++run) {
            program.starts.push_back(measureStart(program.path, watcher));
            minimal.starts.push_back(measureStart(minimal.path, watcher));
        }
        report(program, minimal);
        printFigure("machine load at the end", machineLoadText());
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
