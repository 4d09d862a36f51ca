/*
 * Builds a sequence as text and runs it through the runner inside this process, timing the call
 * from start to return. The library loader handed to the runner ignores the name it is given and
 * supplies the linked entry points, so every run meets the timed library.
 */
#include "RunnerRuns.h"

#include "FigureReport.h"
#include "RunnerProgram.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

std::string sendSequence(const SendStep &step, int count, int interval)
{
    // The step's texts go in unquoted and must be valid TOML. Count and interval stand before the
    // expect header, since keys after it would belong to that table.
    return "[[step]]\ncall = \"init\"\n[[step]]\ncall = \"send\"\nmessage = "
           + std::string(step.message) + "\ncount = " + std::to_string(count)
           + "\ninterval = " + std::to_string(interval) + "\n[step.expect]\n"
           + std::string(step.expect) + "\n[[step]]\ncall = \"done\"\n";
}

// The terminal's lines are dropped. The runner checks every write of them,
// so they go to a file that takes them all rather than to a stream that
// fails.
Seconds runSequence(const std::filesystem::path &file, const std::vector<std::string> &options)
{
    std::vector<std::string> arguments{"morv2744-run", "--quiet"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(file.string());
    std::ofstream nowhere("/dev/null");
    const auto started = BenchClock::now();
    const int exitCode =
        runRunner(arguments, {nowhere, std::cerr, false}, [](const std::string &) {
            return LibraryLoad{LoadedLibrary{std::make_shared<EntryPointLibrary>(linkedEntryPoints()),
                                             "timed library", nullptr}, {}};
        });
    const Seconds took = BenchClock::now() - started;
    // Checked after the clock is read; a failed run ends the process, so callers never get its
    // time.
    if (exitCode != EveryStepPassed) {
        std::cerr << "the runner's run of " << file << " did not pass: exit code " << exitCode
                  << '\n';
        std::exit(1);
    }
    return took;
}

std::string microseconds(double seconds)
{
    return fixed(seconds * 1e6, 2) + " us";
}
