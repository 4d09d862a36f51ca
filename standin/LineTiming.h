#pragma once

#include "LineParameters.h"

#include <chrono>

namespace standin {

// How long an answered exchange keeps the line busy: a request and a reply
// frame of 10 bytes each, 11 bits per byte, at the set baud rate.
std::chrono::microseconds answeredExchangeTime(const LineParameters &line);

// How long the library waits before giving up on a silent address: the reply
// timeout for the first sending and again for each repetition.
std::chrono::milliseconds unansweredExchangeTime(const LineParameters &line);

} // namespace standin
