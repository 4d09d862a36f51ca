#pragma once

#include "Exchange.h"
#include "Sequence.h"

#include <string>
#include <vector>

// Each expectation the exchange misses, in plain words: "real 131.2 is above
// its max 130". Only the expectations of the exchange's call are looked at.
std::vector<std::string> unmetExpectations(const Expectations &expect, const Exchange &exchange);

// A rendering read back as the number it shows, as the checks read it; the
// renderings of the library's numbers always read.
double shownNumber(const std::string &text);

// Whether the exchange's code is one its step expects, whatever else it missed.
bool codeAsExpected(const Expectations &expect, uint32_t code);
