// morv2744-run: the headless runner's start on Linux.

#include "DeadlineWork.h"
#include "HostedLibrary.h"
#include "RunnerProgram.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <unistd.h>

int main(int argc, char **argv)
{
    // A reader that goes away (`| head`) would otherwise end the run by
    // SIGPIPE mid-call, its session left open and its other reports cut
    // short: ignored, the write fails with EPIPE instead and is told as
    // any failed write. The library's host gets the signal's default back.
    std::signal(SIGPIPE, SIG_IGN);
    const int exitCode = runRunner(std::vector<std::string>(argv, argv + argc),
                                   {std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1},
                                   loadHostedLibrary);
    // A results' database that did not answer by the deadline has a thread
    // still inside its driver: the driver manager's and the drivers' static
    // teardown would pull their state from under it. The outputs are closed
    // by now; what is left of the terminal's is flushed, and the process
    // ends at once.
    if (workLeftRunning()) {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}
