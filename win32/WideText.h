#pragma once

#include "Utf16Text.h"

#include <windows.h>

#include <string>

// A window's whole text.
std::wstring windowText(HWND window);
