#pragma once

#include "ExpectationKeys.h"
#include "Measurement.h"

#include <string>

// A measured key's value in one exchange as its measurement reads it, and
// how every report names and shows it. The checks, the statistics, the log
// and the plots all take the value from here.

// What the measurement is called: its name, or else its key's.
std::string measurementName(const ExpectationKey &key, const Measurement &measurement);
// Its unit; a call time's is ms, whatever the file says.
std::string measurementUnit(const ExpectationKey &key, const Measurement &measurement);

struct MeasuredValue
{
    double value = 0;
    // The decimals it is shown with: the measurement's own, or those its
    // raw value had plus those its scale and offset imply.
    int decimals = 0;
    // As the reasons and the terminal show it: an unscaled cell in decimal,
    // a rendering as the window shows it, anything else with its decimals.
    std::string shown;
};

// The key's value in EXCHANGE: the raw number (a signed cell as its
// two's-complement value) × scale + offset.
MeasuredValue measuredValue(const ExpectationKey &key, const Measurement &measurement,
                            const LibraryExchange &exchange);

// The decimals a measurement's values take when none has been seen yet:
// its own, or as its scale and offset imply for a raw value without any.
int impliedDecimals(const ExpectationKey &key, const Measurement &measurement);

// VALUE with DECIMALS decimals, a point between, and no sign on a zero.
std::string fixedText(double value, int decimals);
