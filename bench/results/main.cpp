// morv2744-bench-results: how long the runner's end of a run takes to store
// its results into an SQLite file through the driver manager and Debian's
// SQLite3 driver (connecting, making sure of the tables, the transaction),
// for a unit's run of 25 exchanges and a night's of 360,000: the database
// keeps statistics, not exchanges, so both should take the same time.
//
// Unlike the other benchmarks it exits 1 when a goal is missed, so that a
// script can hold the store to them.

#include "BenchRecords.h"
#include "FigureReport.h"
#include "MachineLoad.h"
#include "ResultsDatabase.h"
#include "Spread.h"
#include "TimedLibrary.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint64_t UnitExchanges = 25;
constexpr uint64_t NightExchanges = 360000;
constexpr double UnitGoalMs = 20;
// How far above a unit's median a night's may lie and still count as the
// same time: twice the spread of two medians of the same work seen here.
constexpr double SameTimeShare = 1.10;

struct Options
{
    int repeats = 51;
    std::filesystem::path folder = std::filesystem::temp_directory_path();
};

Options readOptions(int argc, char **argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--repeats" && std::atoi(argv[i + 1]) > 0)
            options.repeats = std::atoi(argv[i + 1]);
        else if (name == "--folder")
            options.folder = argv[i + 1];
        else {
            std::cerr << "usage: morv2744-bench-results [--repeats N] [--folder DIR]\n"
                         "  --repeats  stores of each run, timed (default 51)\n"
                         "  --folder   where the SQLite file is made (default the system's "
                         "temporary folder): a station's disk, not a tmpfs\n";
            std::exit(2);
        }
    }
    return options;
}

// What the runner does with its results when a run ends: the one call the
// benchmark times.
void store(const ResultsTarget &target, const RunRecord &record)
{
    const ResultsStore stored = storeResults(target, runRows(record), DefaultResultsTimeout);
    if (!stored.stored || stored.already) {
        std::cerr << "not stored: " << stored.failure << '\n';
        std::exit(2);
    }
}

double millisecondsToStore(const ResultsTarget &target, const RunRecord &record)
{
    const RunRecord another = withNewKeys(record);
    const auto started = Clock::now();
    store(target, another);
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

struct Timed
{
    const char *what;
    RunRecord record;
    std::vector<double> milliseconds;
};

std::string ms(double milliseconds)
{
    return fixed(milliseconds, 2) + " ms";
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = readOptions(argc, argv);
    std::cout << machineLoadText() << '\n';
    TimedLibrary::setSendDuration(std::chrono::microseconds(0));
    TimedLibrary::setNotingSends(false);
    Timed unit{"a unit's run", runRecord(unitSequence(UnitExchanges)), {}};
    Timed night{"a night's run", runRecord(unitSequence(NightExchanges)), {}};

    const std::filesystem::path file
        = options.folder / ("morv2744-bench-results-" + std::to_string(::getpid()) + ".sqlite");
    const ResultsTarget target = resultsTarget(file.string());
    // A new file, its tables made: the first run a station stores.
    const double first = millisecondsToStore(target, unit.record);
    // Taken in turns, so that what else the machine does falls on both.
    for (int i = 0; i < options.repeats; ++i)
        for (Timed *timed : {&unit, &night})
            timed->milliseconds.push_back(millisecondsToStore(target, timed->record));
    const auto databaseBytes = std::filesystem::file_size(file);
    std::filesystem::remove(file);

    printHeading("Storing a run into a new SQLite file through ODBC, its tables made");
    printFigure("first store", ms(first));
    bool met = true;
    for (const Timed *timed : {&unit, &night}) {
        const Spread spread = spreadOf(timed->milliseconds);
        printHeading(std::string("Storing ") + timed->what + ", " + std::to_string(options.repeats)
                     + " times into that file");
        printFigure("exchanges", std::to_string(timed->record.summary.exchanges));
        printFigure("steps",
                    std::to_string(timed->record.stepRows.tables[RunRows::Steps].size()));
        printFigure("rows", std::to_string(rowsOf(timed->record)));
        printFigure("min", ms(spread.min));
        if (timed == &unit) {
            const Goal goal{"at most " + ms(UnitGoalMs), spread.median <= UnitGoalMs};
            printFigure("median", ms(spread.median), goal);
            met = met && goal.met;
        } else {
            const double unitMedian = spreadOf(unit.milliseconds).median;
            const Goal goal{"the unit's, " + ms(unitMedian),
                            spread.median <= unitMedian * SameTimeShare};
            printFigure("median", ms(spread.median), goal);
            met = met && goal.met;
        }
        printFigure("worst", ms(spread.max));
    }
    printHeading("The file");
    printFigure("runs stored", std::to_string(1 + 2 * options.repeats));
    printFigure("size", std::to_string(databaseBytes) + " bytes");
    return met ? 0 : 1;
}
