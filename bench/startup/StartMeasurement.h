#pragma once

// One start of a window program, measured on the X server that the watcher
// watches.

#include <cstdint>
#include <string>

class MapWatcher;

struct StartFigures
{
    // From just before the program's exec to the server's report that its
    // window is mapped.
    double millisecondsToMap = 0;
    // VmRSS as the window is mapped, before its first paint.
    std::int64_t residentAtMapKiB = 0;
    // VmRSS once the program has painted and gone idle: its processor time
    // unchanged for a while, or after a few seconds at most.
    std::int64_t residentIdleKiB = 0;
};

// Starts the program with no arguments, measures it and ends it. Throws
// std::runtime_error when it exits or shows no window within 10 s.
StartFigures measureStart(const std::string &program, MapWatcher &watcher);
