#pragma once

#include <chrono>

// Ctrl+C and SIGTERM (on Windows Ctrl+C and Ctrl+Break) ask a run to stop.
// They interrupt no library call: the run finishes the call in progress,
// closes an open session and completes its reports. The request is latched
// until cleared, and process-wide, as the signals are.
namespace StopRequest {

// Takes the signals from now on, for the rest of the process.
void install();
// What the signals do; tests ask for a stop this way too.
void request();
bool requested();
// Forgets a request, for the next run in the same process.
void clear();
// Sleeps until DEADLINE or a stop request, whichever comes first; true when
// the deadline came.
bool sleepUntil(std::chrono::steady_clock::time_point deadline);

} // namespace StopRequest
