#pragma once

// The beat of a window's repeat, printed beside its goals: the same figures
// for the Qt and the Win32 window.

#include "Spread.h"
#include "TimedLibrary.h"

#include <chrono>
#include <string>
#include <vector>

inline constexpr double TickMs = 100;

// "min … median … p99 … max …" in milliseconds.
std::string spreadText(const Spread &spread);

// "12.5 s".
std::string lengthText(std::chrono::milliseconds length);

// Exchanges per second (goal 10.0), the intervals between send starts and
// their share within 100 +/- 2 ms (goal all), and how late each send started
// behind its tick, the ticks counted from when the repeat was switched on.
void printBeat(const std::vector<TimedLibrary::SendSpan> &spans,
               TimedLibrary::Clock::time_point repeatSwitchedOn);
