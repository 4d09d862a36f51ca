#pragma once

// The controls and records of the timed device library: its send sleeps for
// a set time and notes on the steady clock when it was entered and when it
// returned. Every other entry point answers 0 at once.

#include <chrono>
#include <vector>

namespace TimedLibrary {

using Clock = std::chrono::steady_clock;

struct SendSpan
{
    Clock::time_point entered;
    Clock::time_point returned;
};

void setSendDuration(std::chrono::microseconds duration);
std::chrono::microseconds sendDuration();

// Notes the span of one send; called by the send itself.
void recordSend(const SendSpan &span);

// Whether the sends' spans are noted, as they are until told otherwise. A
// run whose memory is measured over millions of sends notes none, since
// their record would grow with them.
void setNotingSends(bool noting);

// The spans of the sends since the last call, oldest first.
std::vector<SendSpan> takeSendSpans();

} // namespace TimedLibrary
