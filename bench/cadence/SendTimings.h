#pragma once

// Durations drawn from the spans of successive sends, in milliseconds.

#include "TimedLibrary.h"

#include <vector>

// From each send's start to the next one's.
std::vector<double> intervalsBetweenStarts(const std::vector<TimedLibrary::SendSpan> &spans);

// From each send's return to the next one's start: the time the window
// spends outside the library.
std::vector<double> idleGaps(const std::vector<TimedLibrary::SendSpan> &spans);

// How far each send started after the tick nearest to it, the ticks falling
// due every tickMs counted from the moment the repeat was switched on.
std::vector<double> latenessBehindTicks(const std::vector<TimedLibrary::SendSpan> &spans,
                                        TimedLibrary::Clock::time_point repeatSwitchedOn, double tickMs);

// Exchanges per second over the span from the first send's start to the
// last one's, so that where the run's edges fall between ticks does not count.
double exchangesPerSecond(const std::vector<TimedLibrary::SendSpan> &spans);
