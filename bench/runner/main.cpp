// morv2744-bench-runner: the runner's own cost per exchange, against a bare
// loop calling MORV2744_Send on the same library of 0 ms sends in the same
// process, without outputs, with JSON Lines alone and with JSON Lines and the
// record both on; what named measurements add to it, and the peak memory of
// long runs with them; then the runner's beat at an interval of 100 ms.

#include "FigureReport.h"
#include "MachineLoad.h"
#include "MeasurementRuns.h"
#include "Morv2744.h"
#include "RunnerRuns.h"
#include "TCellBuffer.h"
#include "TimedLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct Options
{
    int exchanges = 200000;
    int rounds = 5;
    int memoryExchanges = 3600000;
    int beatSeconds = 60;
};

Options readOptions(int argc, char **argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (name == "--exchanges" && value > 0)
            options.exchanges = value;
        else if (name == "--rounds" && value > 0)
            options.rounds = value;
        else if (name == "--memory-exchanges" && value > 0)
            options.memoryExchanges = value;
        else if (name == "--beat-seconds" && value > 0)
            options.beatSeconds = value;
        else {
            std::cerr << "usage: morv2744-bench-runner [--exchanges N] [--rounds N]"
                         " [--memory-exchanges N] [--beat-seconds N]\n";
            std::exit(2);
        }
    }
    return options;
}

// Seconds per exchange of the bare loop: the library's own cost.
double bareLoop(int exchanges)
{
    TCellBuffer tx{2, 200}, rx{};
    uint32_t handle = 0, status = 0, rxStatus = 0;
    MORV2744_Init(&handle);
    const auto started = BenchClock::now();
    for (int i = 0; i < exchanges; ++i)
        MORV2744_Send(handle, tx.data(), rx.data(), &status, &rxStatus);
    const Seconds took = BenchClock::now() - started;
    MORV2744_Done(&handle);
    TimedLibrary::takeSendSpans();
    return took.count() / exchanges;
}

void overhead(const Options &options, const std::filesystem::path &folder)
{
    printHeading("The runner against a bare loop, sends of 0 ms");
    const std::filesystem::path sequence = folder / "fast.toml";
    std::ofstream(sequence) << sendSequence(PlainSend, options.exchanges, 0);
    const double bare = bareLoop(options.exchanges);
    const double plain = runSequence(sequence, {}).count() / options.exchanges;
    TimedLibrary::takeSendSpans();
    const double withJsonLines =
        runSequence(sequence, {"--jsonl", (folder / "alone.jsonl").string()}).count()
        / options.exchanges;
    TimedLibrary::takeSendSpans();
    const double withOutputs = runSequence(sequence, {"--jsonl", (folder / "run.jsonl").string(),
                                                      "--record", (folder / "run.csv").string()})
                                   .count()
                               / options.exchanges;
    TimedLibrary::takeSendSpans();
    printFigure("exchanges", std::to_string(options.exchanges));
    printFigure("bare loop, exchanges/s", fixed(1 / bare, 0));
    printFigure("runner, exchanges/s", fixed(1 / plain, 0));
    printFigure("with JSON Lines, exchanges/s", fixed(1 / withJsonLines, 0));
    printFigure("with JSON Lines, record, exch./s", fixed(1 / withOutputs, 0));
    printFigure("runner's cost per exchange", microseconds(plain - bare),
                {"at most 5 us", plain - bare <= 5e-6});
    printFigure("JSON Lines' cost over the runner's", microseconds(withJsonLines - plain),
                {"at most 3 us", withJsonLines - plain <= 3e-6});
    printFigure("with JSON Lines and the record", microseconds(withOutputs - bare),
                {"at most 60 us", withOutputs - bare <= 60e-6});
}

void beat(const Options &options, const std::filesystem::path &folder)
{
    printHeading("The runner's beat, interval 100 ms");
    const int sends = options.beatSeconds * 10 + 1;
    const std::filesystem::path sequence = folder / "beat.toml";
    std::ofstream(sequence) << sendSequence(PlainSend, sends, 100);
    runSequence(sequence, {});
    const std::vector<TimedLibrary::SendSpan> spans = TimedLibrary::takeSendSpans();
    const Seconds span = spans.back().entered - spans.front().entered;
    const double rate = (spans.size() - 1) / span.count();
    printFigure("sends", std::to_string(spans.size()));
    printFigure("exchanges per second", fixed(rate, 2), {"10.00", fixed(rate, 2) == "10.00"});
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = readOptions(argc, argv);
    std::cout << machineLoadText() << '\n';
    const std::filesystem::path folder = std::filesystem::temp_directory_path()
        / ("morv2744-bench-runner-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    TimedLibrary::setSendDuration(std::chrono::microseconds(0));
    // First, so that the peaks are the runner's own and not what the runs
    // before them left in the heap.
    measurementsMemory(options.memoryExchanges, folder);
    overhead(options, folder);
    measurementsCost(options.exchanges, options.rounds, folder);
    beat(options, folder);
    std::filesystem::remove_all(folder);
}
