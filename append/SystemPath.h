#pragma once

#include <string>

// A file's name as the system takes it: UTF-16 on Windows, bytes elsewhere.
#ifdef _WIN32
using SystemPath = std::wstring;
#else
using SystemPath = std::string;
#endif
