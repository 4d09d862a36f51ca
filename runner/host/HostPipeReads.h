#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

// Reading one end of the pipes between the runner and the library host on
// Linux, where the ends read are non-blocking.

enum class PipeRead { Whole, Closed, TimedOut };

// Asked for the deadline again at every wake, since a stop request may
// bring it nearer while the read waits.
using ReadDeadline = std::function<std::chrono::steady_clock::time_point()>;

// Reads all SIZE bytes from DESCRIPTOR. The other process usually answers
// within microseconds, sooner than a sleeping process is woken, so the read
// spins for a moment before it sleeps. Closed: the writer's end was closed
// (its process ended) before all came; TimedOut: DEADLINE came first.
PipeRead readPipe(int descriptor, void *bytes, std::size_t size, const ReadDeadline &deadline);

// The same without a deadline: true when all came.
bool readPipe(int descriptor, void *bytes, std::size_t size);
