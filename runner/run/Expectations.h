#pragma once

#include "Exchange.h"
#include "Sequence.h"

#include <chrono>
#include <string>
#include <vector>

// Each expectation the exchange misses, in plain words: "real 131.2 is above
// its max 130", in the order of the keys' rows; a missed code with the
// library's text of it ("code 10 is not 0: Zařízení neodpovědělo"). Only the
// keys of the exchange's call are looked at; for a send the library wrote no
// reply to or whose code was not as expected, none read from the reply, and
// when the library wrote none with the code expected, that is the first
// reason.
std::vector<std::string> unmetExpectations(const Expectations &expect, const Exchange &exchange);

// Whether the exchange's code is one its step expects, whatever else it missed.
bool codeAsExpected(const Expectations &expect, uint32_t code);

// Whether CALL_TIME keeps to a max of MAX_MS, to the nanosecond: finer than
// the microsecond its measurement and every report give it in.
bool callTimeMeets(double maxMs, std::chrono::nanoseconds callTime);

// The values EXCHANGE measured of its step's measurements, as
// Exchange::measured holds them.
std::vector<Exchange::Measured> measuredValues(const Expectations &expect,
                                               const Exchange &exchange);
