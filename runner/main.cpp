// morv2744-run: the headless runner's start on Linux.

#include "HostedLibrary.h"
#include "RunnerProgram.h"

#include <csignal>
#include <iostream>

#include <unistd.h>

int main(int argc, char **argv)
{
    // A reader that goes away (`| head`) would otherwise end the run by
    // SIGPIPE mid-call, its session left open and its other reports cut
    // short: ignored, the write fails with EPIPE instead and is told as
    // any failed write. The library's host gets the signal's default back.
    std::signal(SIGPIPE, SIG_IGN);
    return runRunner(std::vector<std::string>(argv, argv + argc),
                     {std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1},
                     loadHostedLibrary);
}
