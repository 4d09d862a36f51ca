#include "LibraryText.h"

#include "Windows1250.h"

std::string libraryTextToUtf8(std::string_view bytes)
{
    return windows1250ToUtf8(bytes);
}

const char *libraryTextCodePage()
{
    return "Windows-1250";
}
