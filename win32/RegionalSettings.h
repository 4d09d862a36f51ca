#pragma once

#include <string>

// The first character of the decimal separator of the user's regional
// settings as UTF-8, "." when they cannot be read.
std::string userDecimalSeparator();
