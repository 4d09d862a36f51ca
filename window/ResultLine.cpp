/*
 * Builds a display line from a code, with the library writing its text into the shared CodeText,
 * which each call overwrites.
 */
#include "ResultLine.h"

#include "CellsToText.h"
#include "DisplayText.h"
#include "Morv2744.h"
#include "NumberText.h"
#include "ProgramState.h"

QString resultLine(uint32_t code)
{
    MORV2744_Error(code, CodeText.data());
    return numberText(NumberText::unsignedDecimal(code)) + QStringLiteral(" - ")
           + libraryText(CellsToText(CodeText));
}
