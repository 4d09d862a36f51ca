/*
 * Tests for the end only after stepping on, so cells 0, 65, 0 give "A", and checks the index
 * before reading the next cell.
 */
#include "CellsToText.h"

std::string CellsToText(const TCellBuffer &cells)
{
    std::string text;
    std::size_t index = 0;
    do {
        if (cells[index] != 0)
            text.push_back(static_cast<char>(cells[index] & 0xFFu));
        ++index;
    } while (index < cells.size() && cells[index] != 0);
    return text;
}
