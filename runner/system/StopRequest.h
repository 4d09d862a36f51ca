#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

// Ctrl+C and SIGTERM (on Windows Ctrl+C and Ctrl+Break) ask a run to stop.
// They interrupt no library call: the run finishes the call in progress,
// closes an open session and completes its reports. The requests are
// counted until cleared, and process-wide, as the signals are: a run ends
// its steps at the first and its cleanup at the second.
namespace StopRequest {

// Takes the signals from now on, for the rest of the process.
void install();
// What the signals do; tests ask for a stop this way too.
void request();
bool requested();
// How many requests came since the last clear.
unsigned requests();
// Forgets a request, for the next run in the same process.
void clear();
// The text each signal writes on standard error at once, while the run's
// thread may be blocked in a library call: what is in progress and what
// follows. The run sets it before each call, from its one thread; a text
// longer than NoticeCapacity bytes is cut there. AGAIN is what each
// request after the first writes, where it changes what follows.
void setNotice(std::string_view text);
void setNotices(std::string_view first, std::string_view again);
inline constexpr std::size_t NoticeCapacity = 512;
// Whether a line without its end is on the terminal, a repeated send's
// progress: the notice then begins a line of its own.
void setLineOpen(bool open);
// Sleeps until DEADLINE or until ENDING requests have come, whichever
// comes first; true when the deadline came.
bool sleepUntil(std::chrono::steady_clock::time_point deadline, unsigned ending = 1);

} // namespace StopRequest
