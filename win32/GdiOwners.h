#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

// Owners of the GDI and USER objects the window makes for itself; each is
// released once, when its owner lets go.
template<typename Handle, auto Release>
struct HandleReleaser
{
    void operator()(Handle handle) const { Release(handle); }
};

template<typename Handle, auto Release>
using HandleOwner = std::unique_ptr<std::remove_pointer_t<Handle>, HandleReleaser<Handle, Release>>;

inline void deleteFont(HFONT font) { DeleteObject(font); }
inline void destroyIcon(HICON icon) { DestroyIcon(icon); }

using FontOwner = HandleOwner<HFONT, deleteFont>;
using IconOwner = HandleOwner<HICON, destroyIcon>;

// A device context of a window, selecting a font into it for as long as it lives.
class WindowDc
{
public:
    WindowDc(HWND window, HFONT font)
        : m_window(window), m_dc(GetDC(window)), m_previousFont(SelectObject(m_dc, font))
    {
    }
    ~WindowDc()
    {
        SelectObject(m_dc, m_previousFont);
        ReleaseDC(m_window, m_dc);
    }
    WindowDc(const WindowDc &) = delete;
    WindowDc &operator=(const WindowDc &) = delete;

    HDC get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
    HGDIOBJ m_previousFont;
};
