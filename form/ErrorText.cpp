#include "ResultLine.h"

#include "ProgramState.h"

std::string errorText(uint32_t code)
{
    return codeText(code, CodeText);
}
