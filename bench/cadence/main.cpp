// The cadence benchmark: the tool's window repeating against the timed
// library, first with a send that returns at once, then, after a bare timer
// for comparison, with a send that takes longer than a tick. It prints its
// figures beside their goals; a missed goal is a finding, not a failure, so
// it exits 0 whenever it could measure.

#include "BenchRecord.h"
#include "CadencePhases.h"
#include "FigureReport.h"
#include "HandlerMeter.h"
#include "MachineLoad.h"
#include "RepeatingWindow.h"
#include "TrafficRecord.h"
#include "Unit1.h"

#include <QApplication>
#include <QCommandLineParser>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// The first paints load fonts and fill caches; they are not the steady cost.
constexpr auto WarmUp = std::chrono::seconds(1);

struct CadenceOptions
{
    std::chrono::milliseconds steadyLength;
    std::chrono::milliseconds overrunLength;
    QString recordPath;
};

std::chrono::milliseconds secondsOption(const QCommandLineParser &parser,
                                        const QCommandLineOption &option)
{
    bool readable = false;
    const double seconds = parser.value(option).toDouble(&readable);
    if (!readable || seconds <= 0) {
        std::fprintf(stderr, "--%s wants a positive number of seconds\n",
                     qPrintable(option.names().constFirst()));
        std::exit(2);
    }
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

CadenceOptions readOptions(const QApplication &application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Measures the beat of the window's repeat and its processor time per exchange.");
    parser.addHelpOption();
    const QCommandLineOption steady(
        "seconds", "Length of the run with a send returning at once, and of the bare timer's.",
        "seconds", "10");
    const QCommandLineOption overrun("overrun-seconds",
                                     "Length of the run with a send of 150 ms.", "seconds", "5");
    const QCommandLineOption record = recordOption();
    parser.addOptions({steady, overrun, record});
    parser.process(application);
    return {secondsOption(parser, steady), secondsOption(parser, overrun), parser.value(record)};
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenDisplay();
    QApplication application(argc, argv);
    const CadenceOptions options = readOptions(application);
    const std::unique_ptr<TrafficRecord> record = openBenchRecord(options.recordPath);
    printFigure("machine load at the start", machineLoadText());
    printFigure("record kept in", options.recordPath.isEmpty() ? std::string("no file")
                                                               : options.recordPath.toStdString());
    TForm1 form(record.get());
    HandlerMeter handler(form);
    try {
        openSession(form);
        const auto repeatSwitchedOn = switchRepeatOn(form);
        runEventLoopFor(WarmUp);
        const double cpuPerExchange = measureSteadyBeat(options.steadyLength, repeatSwitchedOn, handler);
        switchRepeatOff(form);
        measureBareTick(options.steadyLength, cpuPerExchange);
        switchRepeatOn(form);
        measureOverrun(options.overrunLength);
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
