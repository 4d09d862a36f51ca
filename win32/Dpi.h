#pragma once

#include "StoredLayout.h"

#include <windows.h>

// The layout is drawn at 96 pixels per inch; on a screen of another setting
// every length grows or shrinks in proportion.
constexpr UINT LayoutDpi = 96;

// The window's pixels per inch: per monitor where Windows (10 and later)
// tells, the system's otherwise.
UINT windowDpi(HWND window);

int scaled(int length, UINT dpi);
RECT scaled(const Place &place, UINT dpi);

// The outer size of a window of that style whose client area is `client`
// pixels of the layout, at `dpi`.
SIZE windowSizeForClient(SIZE client, DWORD style, DWORD extendedStyle, UINT dpi);
