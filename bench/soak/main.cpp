// The soak: the tool's window repeating for a set time against the device
// library it is linked with, the simulated one unless the build names
// another, reporting its resident memory at the start, every minute and at
// the end. Memory that keeps growing is a leak, not a matter of a busy
// machine, so growth beyond the goal exits with 3.

#include "BenchRecord.h"
#include "FigureReport.h"
#include "MachineLoad.h"
#include "RepeatingWindow.h"
#include "SoakRun.h"
#include "TrafficRecord.h"
#include "Unit1.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

struct SoakOptions
{
    std::chrono::milliseconds length;
    QString recordPath;
};

SoakOptions readOptions(const QApplication &application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Runs the window's repeat for a long time and reports the growth of its memory.");
    parser.addHelpOption();
    const QCommandLineOption minutes("minutes", "Length of the run after the warm-up.", "minutes",
                                     "10");
    parser.addOption(minutes);
    const QCommandLineOption record = recordOption();
    parser.addOption(record);
    parser.process(application);
    bool readable = false;
    const double length = parser.value(minutes).toDouble(&readable);
    if (!readable || length <= 0) {
        std::fputs("--minutes wants a positive number\n", stderr);
        std::exit(2);
    }
    return {std::chrono::milliseconds(static_cast<long long>(length * 60'000)),
            parser.value(record)};
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenDisplay();
    QApplication application(argc, argv);
    const SoakOptions options = readOptions(application);
    SoakSettings settings;
    settings.length = options.length;
    const std::unique_ptr<TrafficRecord> record = openBenchRecord(options.recordPath);
    printFigure("machine load at the start", machineLoadText());
    TForm1 form(record.get());
    try {
        openSession(form);
        switchRepeatOn(form);
        if (!runSoak(form, settings))
            return 3;
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
