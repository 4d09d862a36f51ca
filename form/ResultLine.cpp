#include "ResultLine.h"

#include "CellsToText.h"
#include "LibraryText.h"
#include "Morv2744.h"
#include "NumberText.h"
#include "ProgramState.h"

std::string resultLine(uint32_t code)
{
    MORV2744_Error(code, CodeText.data());
    return NumberText::unsignedDecimal(code) + " - " + libraryTextToUtf8(CellsToText(CodeText));
}
