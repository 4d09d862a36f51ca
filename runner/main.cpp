// morv2744-run: the headless runner's start on Linux.

#include "HostedLibrary.h"
#include "RunnerProgram.h"

#include <iostream>

#include <unistd.h>

int main(int argc, char **argv)
{
    return runRunner(std::vector<std::string>(argv, argv + argc),
                     {std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1},
                     loadHostedLibrary);
}
