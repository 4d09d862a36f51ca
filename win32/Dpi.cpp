/*
 * Converts layout lengths to the pixels of a given screen and works out the outer window size for
 * a client area. Newer user32 functions are used where they exist; otherwise the system-wide
 * setting and the older call take over.
 */
#include "Dpi.h"

namespace {

// Entry points of Windows 10 and later, looked up so that the program still
// starts on Windows 7.
template<typename Function>
Function user32Function(const char *name)
{
    // Null where this Windows lacks the function; callers test for that.
    const FARPROC address = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

using GetDpiForWindowFunction = UINT(WINAPI *)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);

UINT systemDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : LayoutDpi;
}

} // namespace

UINT windowDpi(HWND window)
{
    // Looked up once, on the first call, and kept.
    static const auto getDpiForWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow) {
        // Zero means the window handle was not valid, and the system's value is used instead.
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    }
    return systemDpi();
}

int scaled(int length, UINT dpi)
{
    // MulDiv rounds to the nearest pixel: 21 at 144 dpi is 31.5 and becomes 32.
    return MulDiv(length, static_cast<int>(dpi), static_cast<int>(LayoutDpi));
}

RECT scaled(const Place &place, UINT dpi)
{
    const int left = scaled(place.left, dpi);
    const int top = scaled(place.top, dpi);
    // Width and height are scaled by themselves, not as differences of scaled edges, so controls
    // of equal size stay equal wherever they stand.
    return {left, top, left + scaled(place.width, dpi), top + scaled(place.height, dpi)};
}

SIZE windowSizeForClient(SIZE client, DWORD style, DWORD extendedStyle, UINT dpi)
{
    static const auto adjustForDpi =
        user32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    RECT frame{0, 0, scaled(client.cx, dpi), scaled(client.cy, dpi)};
    if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, extendedStyle, dpi))
        AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
    // The frame grows outward from the client area, so left and top are usually negative and must
    // be subtracted.
    return {frame.right - frame.left, frame.bottom - frame.top};
}
