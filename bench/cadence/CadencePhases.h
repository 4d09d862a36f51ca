#pragma once

// The runs of the cadence benchmark, each printing its figures beside their
// goals.

#include <chrono>

class HandlerMeter;

// The repeat, switched on at repeatSwitchedOn, over a send that returns at
// once: the beat the window keeps by itself, the processor time its handler
// spends on one exchange, and the whole process's time per exchange, which is
// returned in milliseconds.
double measureSteadyBeat(std::chrono::milliseconds length,
                         std::chrono::steady_clock::time_point repeatSwitchedOn,
                         HandlerMeter &handler);

// A bare 100 ms timer while the repeat is off: what the event loop alone
// costs per tick, and so the window's own share of one exchange.
void measureBareTick(std::chrono::milliseconds length, double cpuPerExchangeMs);

// The repeat over a send that takes longer than a tick: how soon the next
// exchange follows the one before.
void measureOverrun(std::chrono::milliseconds length);
