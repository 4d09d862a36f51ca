// morv2744-bench-host: what calling the device library in the runner's
// library host costs, an exchange as the runner makes it (a send and the
// texts of its code and its receive status) against the same exchange of
// the same library loaded into this process, on sends that take no time.

#include "FigureReport.h"
#include "HostedLibrary.h"
#include "LibraryCalls.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// Seconds per exchange of LIBRARY.
double exchangeLoop(DeviceLibrary &library, int exchanges)
{
    ProgramState state;
    LibraryCalls calls(state, library);
    calls.init();
    state.TxMessage[0] = 2;
    state.TxMessage[1] = 200;
    const auto started = Clock::now();
    for (int i = 0; i < exchanges; ++i)
        calls.send();
    const Seconds took = Clock::now() - started;
    calls.done();
    return took.count() / exchanges;
}

std::string microseconds(double seconds)
{
    return fixed(seconds * 1e6, 2) + " us";
}

LoadedLibrary loaded(const LibraryLoad &load)
{
    if (!load.library) {
        std::cerr << "morv2744-bench-host: " << load.failure << '\n';
        std::exit(1);
    }
    return *load.library;
}

} // namespace

int main(int argc, char **argv)
{
    const int exchanges = argc == 3 && std::string(argv[1]) == "--exchanges"
                              ? std::atoi(argv[2])
                              : 200000;
    if (exchanges <= 0) {
        std::cerr << "usage: morv2744-bench-host [--exchanges N]\n";
        return 2;
    }
    const LoadedLibrary inProcess = loaded(loadDeviceLibrary(MORV2744_BENCH_LIBRARY));
    const LoadedLibrary hosted = loaded(loadHostedLibrary(MORV2744_BENCH_LIBRARY));
    printHeading("The device library in the library host, sends of 0 ms");
    const double bare = exchangeLoop(*inProcess.calls, exchanges);
    const double host = exchangeLoop(*hosted.calls, exchanges);
    printFigure("exchanges", std::to_string(exchanges));
    printFigure("in this process, exchanges/s", fixed(1 / bare, 0));
    printFigure("in the host, exchanges/s", fixed(1 / host, 0));
#ifdef _WIN32
    // Under Wine every crossing is the Wine server's as well: measured, with
    // no goal.
    printFigure("the host's cost per exchange", microseconds(host - bare));
#else
    printFigure("the host's cost per exchange", microseconds(host - bare),
                {"under 15 us", host - bare < 15e-6});
#endif
}
