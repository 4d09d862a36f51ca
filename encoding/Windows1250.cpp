#include "Windows1250.h"

#include "SingleByteCodePage.h"

std::string windows1250ToUtf8(std::string_view bytes)
{
    static const SingleByteCodePage &windows1250 = *singleByteCodePage(1250);
    return singleByteToUtf8(windows1250, bytes);
}
