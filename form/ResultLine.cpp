/*
 * Asks the library for a code's text through the one shared CodeText buffer, then decodes it;
 * resultLine only joins strings and asks nothing.
 */
#include "ResultLine.h"

#include "CellsToText.h"
#include "LibraryText.h"
#include "Morv2744.h"
#include "NumberText.h"
#include "ProgramState.h"

std::string errorText(uint32_t code)
{
    MORV2744_Error(code, CodeText.data());
    return libraryTextToUtf8(CellsToText(CodeText));
}

std::string resultLine(uint32_t code, std::string_view text)
{
    std::string line = NumberText::unsignedDecimal(code);
    line += " - ";
    line += text;
    return line;
}
