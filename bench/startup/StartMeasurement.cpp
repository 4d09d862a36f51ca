#include "StartMeasurement.h"

#include "MapWatcher.h"
#include "ProcessMeters.h"
#include "StartedProgram.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace {

using Clock = MapWatcher::Clock;
using namespace std::chrono_literals;

constexpr auto LongestStart = 10s;
// How often a start that has not mapped its window yet is checked for an
// early exit.
constexpr auto ExitCheck = 100ms;
// Processor time is counted in ticks of 10 ms: a program whose count stays
// the same over this span does no more than a trickle of work.
constexpr auto QuietSpan = 200ms;
constexpr auto IdleSample = 20ms;
constexpr auto LongestSettling = 3s;

Clock::time_point waitForTheWindow(StartedProgram &started, MapWatcher &watcher,
                                   const std::string &program)
{
    const auto deadline = Clock::now() + LongestStart;
    for (;;) {
        if (const auto mapped = watcher.waitForMap(std::min(deadline, Clock::now() + ExitCheck)))
            return *mapped;
        if (started.hasExited())
            throw std::runtime_error(program + " exited before showing its window");
        if (Clock::now() >= deadline)
            throw std::runtime_error(program + " showed no window within 10 s");
    }
}

void waitUntilIdle(const StartedProgram &started)
{
    const auto giveUp = Clock::now() + LongestSettling;
    long long ticks = started.processorTicks();
    auto quietSince = Clock::now();
    while (Clock::now() - quietSince < QuietSpan && Clock::now() < giveUp) {
        std::this_thread::sleep_for(IdleSample);
        const long long now = started.processorTicks();
        if (now != ticks) {
            ticks = now;
            quietSince = Clock::now();
        }
    }
}

} // namespace

StartFigures measureStart(const std::string &program, MapWatcher &watcher)
{
    watcher.forgetEarlierEvents();
    const auto exec = Clock::now();
    StartedProgram started(program);
    const auto mapped = waitForTheWindow(started, watcher, program);
    StartFigures figures;
    figures.millisecondsToMap = std::chrono::duration<double, std::milli>(mapped - exec).count();
    figures.residentAtMapKiB = residentKiB(started.id());
    waitUntilIdle(started);
    figures.residentIdleKiB = residentKiB(started.id());
    return figures;
}
