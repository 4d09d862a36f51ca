// The window's stored layout on Win32: the window and its controls in
// creation order, placed, lettered and sized for the window's pixels per inch.

#include "Unit1.h"

#include "Dpi.h"
#include "LabelSize.h"
#include "WideText.h"
#include "WindowIdentity.h"

#include <stdexcept>

namespace {

constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX
                              | WS_CLIPCHILDREN;
constexpr SIZE ClientSize{ClientWidth, ClientHeight};
// Named so in app/morv2744.rc.
constexpr wchar_t IconResource[] = L"MAINICON";
constexpr int BigIconSize = 32;
constexpr int SmallIconSize = 16;

struct WindowKind
{
    const wchar_t *className;
    DWORD style;
    DWORD extendedStyle;
};

// Labels size themselves and wrap only at line breaks. A panel's lowered
// inner and outer bevel is the client edge; its caption stands on one line,
// centred vertically and cut off at the edge.
WindowKind windowKind(ControlKind kind)
{
    const DWORD child = WS_CHILD | WS_VISIBLE | (isTabStop(kind) ? WS_TABSTOP : 0);
    switch (kind) {
    case ControlKind::Label:
    case ControlKind::ValueLabel:
        return {L"STATIC", child | SS_LEFTNOWORDWRAP, 0};
    case ControlKind::Button:
        return {L"BUTTON", child | BS_PUSHBUTTON, 0};
    case ControlKind::Edit:
        return {L"EDIT", child | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::Panel:
        return {L"STATIC", child | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE, WS_EX_CLIENTEDGE};
    }
    return {};
}

bool isLabel(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::ValueLabel;
}

// A negative height asks for the height of the characters, without the
// leading above them, as Qt's pixel size does.
FontOwner makeFont(UINT dpi)
{
    return FontOwner(CreateFontW(scaled(-FontPixelSize, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                 FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                 widen(FontFace).c_str()));
}

IconOwner loadIcon(HINSTANCE instance, int size)
{
    // Loaded without LR_SHARED, so the icon belongs to the caller and has to be destroyed, which
    // is left to the owner object.
    return IconOwner(static_cast<HICON>(
        LoadImageW(instance, IconResource, IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

void registerWindowClass(HINSTANCE instance, WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour stands in for a class brush as its index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = WindowClassName;
    // The result is not looked at: a second form finds the class already registered, and without
    // any class the window creation fails, which createWindow reports.
    RegisterClassExW(&windowClass);
}

} // namespace

void TForm1::createWindow(const NameAnnotation &annotation)
{
    registerWindowClass(m_instance, &TForm1::windowProcedure);
    // The last argument carries the form to windowProcedure, which stores the handle in m_window
    // at WM_NCCREATE; the return value is therefore not needed. The size is zero until
    // centreOnWorkArea sets it.
    CreateWindowExW(0, WindowClassName, widen(WindowCaption).c_str(), WindowStyle, 0, 0, 0, 0,
                    nullptr, nullptr, m_instance, this);
    if (!m_window)
        throw std::runtime_error("The window cannot be created.");
    createControls();
    nameEditsForScreenReaders([this](Control edit) { return controlWindow(edit); }, annotation);
    // Needs the window for its pixels per inch and the controls to letter and place; centring
    // comes after it because it reads the m_dpi set here.
    applyDpi(windowDpi(m_window));
    centreOnWorkArea();
}

void TForm1::createControls()
{
    for (std::size_t index = 0; index < ControlCount; ++index) {
        const StoredControl &entry = ControlTable[index];
        const WindowKind kind = windowKind(entry.kind);
        const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(controlAt(index))));
        m_controls[index] =
            CreateWindowExW(kind.extendedStyle, kind.className, widen(entry.storedText).c_str(),
                            kind.style, 0, 0, 0, 0, m_window, id, m_instance, nullptr);
        // Without a limit of the layout's, 0 asks for the most Windows holds.
        if (entry.kind == ControlKind::Edit)
            SendMessageW(m_controls[index], EM_SETLIMITTEXT,
                         static_cast<WPARAM>(EditMaxLength.value_or(0)), 0);
    }
}

// Fonts and icons are made anew for the new setting and handed over before
// the old ones go.
void TForm1::applyDpi(UINT dpi)
{
    // Set first, because placeControl and loadIcons read it.
    m_dpi = dpi;
    FontOwner font = makeFont(dpi);
    // FALSE holds back the redraw for each control; the InvalidateRect at the end repaints
    // everything once.
    for (HWND control : m_controls)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    m_font = std::move(font);
    // Follows the new font, since a label's size is taken from the control itself.
    for (std::size_t index = 0; index < ControlCount; ++index)
        placeControl(index);
    loadIcons();
    InvalidateRect(m_window, nullptr, TRUE);
}

void TForm1::placeControl(std::size_t index)
{
    const StoredControl &entry = ControlTable[index];
    const RECT place = scaled(entry.place, m_dpi);
    SIZE size{place.right - place.left, place.bottom - place.top};
    // A label keeps only the left and top of its stored place. setText calls this method after
    // each change, so the label is sized again for its new text.
    if (isLabel(entry.kind))
        size = labelSize(m_controls[index]);
    SetWindowPos(m_controls[index], nullptr, place.left, place.top, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::centreOnWorkArea()
{
    const SIZE size = windowSizeForClient(ClientSize, WindowStyle, 0, m_dpi);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The work area leaves out the taskbar.
    GetMonitorInfoW(MonitorFromWindow(m_window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT &work = monitor.rcWork;
    // Half of the spare room goes on each side. With a work area of 1920 by 1040 at 0, 0 and a
    // window of 633 by 430, the corner lands at 643, 305. Adding work.left and work.top keeps this
    // right on a monitor that does not start at zero.
    SetWindowPos(m_window, nullptr, work.left + (work.right - work.left - size.cx) / 2,
                 work.top + (work.bottom - work.top - size.cy) / 2, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::loadIcons()
{
    IconOwner bigIcon = loadIcon(m_instance, scaled(BigIconSize, m_dpi));
    IconOwner smallIcon = loadIcon(m_instance, scaled(SmallIconSize, m_dpi));
    // The window does not take the icons over, so the members hold them for as long as it shows
    // them.
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon.get()));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon.get()));
    m_bigIcon = std::move(bigIcon);
    m_smallIcon = std::move(smallIcon);
}
