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

// What an exchange measured is a number alone: the text of its value is
// made from the exchange where a reason shows it, so that measuring costs
// each exchange no text.
struct MeasuredValue
{
    double value = 0;
    // The decimals its raw value came with: a rendering's own, a call
    // time's three, none for a cell. What it is shown with follows from
    // them (shownDecimals).
    int rawDecimals = 0;
};

// The key's value in EXCHANGE: the raw number (a signed cell as its
// two's-complement value) × scale + offset.
MeasuredValue measuredValue(const ExpectationKey &key, const Measurement &measurement,
                            const LibraryExchange &exchange);

// The decimals a measurement's values are shown with when their raw values
// came with RAW_DECIMALS at most: the measurement's own, or those plus the
// ones its scale and offset imply. They never fall as RAW_DECIMALS rises.
int shownDecimals(const Measurement &measurement, int rawDecimals);

// The decimals a measurement's values take when none has been seen yet:
// its own, or as its scale and offset imply for a raw value without any.
int impliedDecimals(const ExpectationKey &key, const Measurement &measurement);

// The key's value in EXCHANGE as a reason shows it: an unscaled cell in
// decimal, a rendering as the window shows it, anything else with its
// decimals.
std::string shownValue(const ExpectationKey &key, const Measurement &measurement,
                       const LibraryExchange &exchange);

// VALUE with DECIMALS decimals (held to 0 to MostDecimals), a point
// between, and no sign on a zero.
std::string fixedText(double value, int decimals);
