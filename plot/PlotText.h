#pragma once

#include <string>

// Numbers as the plots write them: with a decimal point whatever the locale,
// the same text on every system, and in exponent form only when huge (or,
// written as briefly as read back, tiny).

// VALUE with at most MOST_DECIMALS decimals, the trailing zeros dropped:
// "12.3", "0", never "-0"; "2e+20".
std::string decimalText(double value, int mostDecimals);

// VALUE as briefly as it can be read back: "0.1", "2500", "-3.25", "1e+20".
std::string plainNumber(double value);
