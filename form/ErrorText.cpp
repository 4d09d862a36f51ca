/*
 * Hands the code and the shared CodeText buffer to a two-argument errorText.
 */
#include "ErrorText.h"

#include "ProgramState.h"

std::string errorText(uint32_t code)
{
    return errorText(code, CodeText);
}
