#pragma once

// The standard ODBC C API: unixODBC's headers on Linux, MinGW's on Windows,
// whose types need windows.h first.
#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>
