#pragma once

#include <string_view>

// Checks what a real number text must be, from the text alone and the value
// it was written from: its shape, and that it reads back to the value within
// the rounding its notation allows. A broken check fails the fuzz run.

// General notation with `precision` significant digits.
void checkGeneralText(std::string_view text, double value, int precision,
                      std::string_view separator);
