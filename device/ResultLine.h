#pragma once

#include "CellsToText.h"
#include "LibraryText.h"
#include "Morv2744.h"
#include "TCellBuffer.h"

#include <cstdint>
#include <string>
#include <string_view>

// The library's text for a return code or receive status, in UTF-8: asked of
// MORV2744_Error into the cells lent to it, and decoded as every library
// text is. Inline, so that the call to the entry point is made from the
// caller's own code, which links whichever library the program was built
// with (the tests' fake comes after the shared libraries on the link line).
inline std::string errorText(uint32_t code, TCellBuffer &cells)
{
    MORV2744_Error(code, cells.data());
    return libraryTextToUtf8(CellsToText(cells));
}

// "<code> - <text>": the code's unsigned decimal text joined to its text.
std::string resultLine(uint32_t code, std::string_view text);
