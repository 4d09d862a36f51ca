#include "WideText.h"

std::wstring windowText(HWND window)
{
    // One more for the closing zero that GetWindowTextW writes; the reported length may also be
    // too large, so resize cuts to the count really copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}
