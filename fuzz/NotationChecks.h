#pragma once

#include <string_view>

// Checks what a real number text must be, from the text alone and the value
// it was written from: its shape, and that it reads back to the value within
// the rounding its notation allows. A broken check fails the fuzz run.

// General notation with `precision` significant digits.
void checkGeneralText(std::string_view text, double value, int precision,
                      std::string_view separator);

// Fixed notation with `decimals` decimals and at most `precision` significant
// digits, or general notation when the integer part needs more digits.
void checkFixedText(std::string_view text, double value, int precision, int decimals,
                    std::string_view separator);
