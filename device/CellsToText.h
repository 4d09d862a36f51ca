#pragma once

#include "TCellBuffer.h"

#include <string>

// The library's text in a cell buffer, one character per cell in its low
// byte. A cell counts as zero only when all its bits are zero, so a cell of
// 256 adds a zero character. Cell 0 never ends the text; from cell 1 on the
// first zero cell does, and nothing past the last cell is read.
std::string CellsToText(const TCellBuffer &cells);
