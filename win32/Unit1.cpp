#include "Unit1.h"

#include "ErrorBox.h"
#include "RegionalSettings.h"
#include "WideText.h"

#include <algorithm>
#include <exception>

namespace {

constexpr UINT_PTR Timer1 = 1;

COLORREF colourRef(Rgb colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}

bool takesFocus(HWND control)
{
    return (GetWindowLongPtrW(control, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(control)
           && IsWindowVisible(control);
}

} // namespace

TForm1::TForm1(HINSTANCE instance, TrafficRecord *record, const NameAnnotation &annotation)
    : m_instance(instance), m_timer(Timer1)
{
    createWindow(annotation);
    m_handlers.setDecimalSeparator(userDecimalSeparator());
    m_handlers.setRecord(record);
    m_handlers.FormCreate();
}

TForm1::~TForm1()
{
    if (m_window)
        DestroyWindow(m_window);
}

void TForm1::show(int showCommand)
{
    ShowWindow(m_window, showCommand);
    UpdateWindow(m_window);
}

HWND TForm1::control(std::string_view name) const
{
    const std::optional<Control> named = controlNamed(name);
    return named ? controlWindow(*named) : nullptr;
}

HWND TForm1::controlWindow(Control control) const
{
    return m_controls[controlIndex(control)];
}

std::size_t TForm1::indexOf(HWND control) const
{
    return static_cast<std::size_t>(std::find(m_controls.begin(), m_controls.end(), control)
                                    - m_controls.begin());
}

std::string TForm1::text(Control control) const
{
    return narrow(windowText(controlWindow(control)));
}

// Setting a control's text to what it already shows changes nothing, and
// while repeating most texts come back unchanged ten times a second.
void TForm1::setText(Control control, std::string_view utf8)
{
    const HWND window = controlWindow(control);
    const std::wstring text = widen(utf8);
    if (windowText(window) == std::wstring_view(text.c_str()))
        return;
    SetWindowTextW(window, text.c_str());
    placeControl(controlIndex(control));
}

// A button that loses its use keeps no focus: the focus moves on to the next
// control that takes it, so the keyboard still reaches the window.
void TForm1::setEnabled(Control button, bool enabled)
{
    const HWND window = controlWindow(button);
    if (!enabled && GetFocus() == window)
        SetFocus(nextTabStop(controlIndex(button)));
    EnableWindow(window, enabled);
}

void TForm1::setTimerRunning(bool running)
{
    if (running)
        m_timer.start(m_window);
    else
        m_timer.stop();
}

// The classic hourglass: set before the call that blocks the one thread and
// put back after it; no message is handled in between to change it.
void TForm1::setBusy(bool busy)
{
    if (busy)
        m_cursorBeforeBusy = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    else
        SetCursor(m_cursorBeforeBusy);
}

void TForm1::close()
{
    if (m_window)
        DestroyWindow(m_window);
}

void TForm1::showErrorBox(std::string_view utf8Message) noexcept
{
    showStandardErrorBox(m_window, utf8Message);
}

LRESULT CALLBACK TForm1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *creation = reinterpret_cast<CREATESTRUCTW *>(lParam);
        auto *form = static_cast<TForm1 *>(creation->lpCreateParams);
        form->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto *form = reinterpret_cast<TForm1 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    try {
        return form->handleMessage(message, wParam, lParam);
    } catch (const std::exception &failure) {
        form->showErrorBox(failure.what());
    } catch (...) {
        form->showErrorBox("Unknown failure");
    }
    return 0;
}

LRESULT TForm1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        onCommand(wParam);
        return 0;
    case WM_TIMER:
        if (wParam == m_timer.id())
            onTimer();
        return 0;
    case WM_CTLCOLORSTATIC:
        return colourStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ACTIVATE:
        rememberFocus(wParam);
        break;
    case WM_SETFOCUS:
        restoreFocus();
        return 0;
    case WM_SETTINGCHANGE:
        onSettingChange(lParam);
        break;
    case WM_DPICHANGED:
        onDpiChanged(wParam, lParam);
        return 0;
    case WM_DESTROY:
        // However the window goes, by its close box or system menu (whose
        // WM_CLOSE DefWindowProc answers by destroying it), by "Konec" or
        // with its owner, the form hears once that it is closing.
        m_handlers.FormClose();
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: {
        const HWND window = m_window;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        m_window = nullptr;
        m_controls.fill(nullptr);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

// Only a click of an enabled button runs its handler; a click a program
// sends to a disabled one is dropped as the mouse's would be.
void TForm1::onCommand(WPARAM wParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return;
    const HWND window = GetDlgItem(m_window, LOWORD(wParam));
    const std::size_t index = indexOf(window);
    if (!window || index == ControlCount || !IsWindowEnabled(window))
        return;
    if (ControlTable[index].kind == ControlKind::Button)
        m_handlers.click(controlAt(index));
}

void TForm1::onTimer()
{
    if (m_timer.takeDueTick())
        m_handlers.tick();
}

void TForm1::onSettingChange(LPARAM lParam)
{
    const auto *area = reinterpret_cast<const wchar_t *>(lParam);
    if (area && std::wstring_view(area) == L"intl")
        m_handlers.setDecimalSeparator(userDecimalSeparator());
}

void TForm1::onDpiChanged(WPARAM wParam, LPARAM lParam)
{
    const RECT &suggested = *reinterpret_cast<const RECT *>(lParam);
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top,
                 suggested.right - suggested.left, suggested.bottom - suggested.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    applyDpi(LOWORD(wParam));
}

// Labels and panels write in the window's text colour on the button face,
// but for the colours the layout gives their kind. A background of the
// layout's own is painted with the DC's brush, set to its colour, so that
// no brush has to be made and kept for it.
LRESULT TForm1::colourStatic(HDC dc, HWND control) const
{
    const std::size_t index = indexOf(control);
    const ControlKind kind = index < ControlCount ? ControlTable[index].kind : ControlKind::Label;
    const KindColours colours = kindColours(kind);
    SetTextColor(dc, colours.text ? colourRef(*colours.text) : GetSysColor(COLOR_WINDOWTEXT));
    if (colours.background) {
        SetBkColor(dc, colourRef(*colours.background));
        SetDCBrushColor(dc, colourRef(*colours.background));
        return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    }
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

// The control that had the focus gets it back when the window is activated
// again; the first control in the tab order gets it the first time.
void TForm1::rememberFocus(WPARAM activation)
{
    if (LOWORD(activation) != WA_INACTIVE)
        return;
    const HWND focus = GetFocus();
    if (focus && IsChild(m_window, focus))
        m_focus = focus;
}

void TForm1::restoreFocus()
{
    if (m_focus && IsWindow(m_focus) && takesFocus(m_focus))
        SetFocus(m_focus);
    else if (const HWND first = nextTabStop(ControlCount - 1))
        SetFocus(first);
}

HWND TForm1::nextTabStop(std::size_t after) const
{
    for (std::size_t step = 1; step <= ControlCount; ++step) {
        const HWND candidate = m_controls[(after + step) % ControlCount];
        if (takesFocus(candidate))
            return candidate;
    }
    return nullptr;
}
