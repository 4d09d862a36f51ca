#pragma once

#include <string>
#include <string_view>

// Windows hands texts over in UTF-16, the tool's own texts are UTF-8. Every
// character is kept, a zero among them too; what is not valid in one becomes
// the replacement character in the other.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// The system's message for a Windows error code (GetLastError's), in UTF-8
// and without its line end; "System error N" where the system has none.
std::string windowsErrorText(unsigned long error);
