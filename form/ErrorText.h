#pragma once

#include "ResultLine.h"

#include <cstdint>
#include <string>

// The library's text for a return code or receive status, in UTF-8, asked
// into the program's own CodeText buffer.
std::string errorText(uint32_t code);
