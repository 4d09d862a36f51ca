#pragma once

#include <windows.h>

// The size a label takes for its text in its font: tabs expanded, a line
// per line break, "&" marking the access character and "&&" showing one "&",
// as the STATIC control draws it.
SIZE labelSize(HWND label);
