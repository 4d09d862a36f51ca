/*
 * Joins code and text unchanged; an empty text leaves the separator at the end.
 */
#include "ResultLine.h"

#include "NumberText.h"

std::string resultLine(uint32_t code, std::string_view text)
{
    std::string line = NumberText::unsignedDecimal(code);
    line += " - ";
    line += text;
    return line;
}
