#pragma once

#include <string>
#include <string_view>

// The library's single-byte texts (the texts of its codes, a reply's
// characters) as UTF-8. On Windows they are in the system's ANSI code page;
// elsewhere in Windows-1250, the code page of the Czech systems the library
// was written for. A zero byte stays a zero character and no byte is dropped.
std::string libraryTextToUtf8(std::string_view bytes);

// How libraryTextToUtf8 decodes, for a message: which code page.
const char *libraryTextCodePage();
