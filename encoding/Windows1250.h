#pragma once

#include <string>
#include <string_view>

// The library writes its texts as single bytes of the Windows-1250 code page
// (Czech diacritics included). Returns them as UTF-8; a zero byte stays a
// zero character. The five bytes the code page leaves undefined become the
// control characters of the same value, as Windows itself maps them, so no
// byte is ever dropped.
std::string windows1250ToUtf8(std::string_view bytes);
