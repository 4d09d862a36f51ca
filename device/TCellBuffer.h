#pragma once

#include "Morv2744.h"

#include <array>
#include <cstdint>

// The 100 cells the tool lends to the library for a message, a reply or a
// code text.
using TCellBuffer = std::array<uint32_t, MORV2744_TEXT_CELLS>;
