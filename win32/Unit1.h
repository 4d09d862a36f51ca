#pragma once

#include "AccessibleNames.h"
#include "ComApartment.h"
#include "StoredLayout.h"
#include "FormHandlers.h"
#include "FormWindow.h"
#include "GdiOwners.h"
#include "RepeatTimer.h"

#include <windows.h>

#include <array>
#include <string_view>

class TrafficRecord;

// The test window on Win32: the standard Windows controls of the stored
// layout, delivering clicks and ticks to the form and showing what it sets.
class TForm1 final : public FormWindow
{
public:
    // Creates the window, hidden, and runs FormCreate. With a record, every
    // command is kept in it; the window is the same. The edits' names for
    // screen readers go to the annotation, the system's unless a test's.
    explicit TForm1(HINSTANCE instance, TrafficRecord *record = nullptr,
                    const NameAnnotation &annotation = systemNameAnnotation());
    ~TForm1() override;
    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    void show(int showCommand);
    HWND handle() const { return m_window; }
    // A control by its name in the layout ("Button5"), null for none.
    HWND control(std::string_view name) const;
    bool timerRunning() const { return m_timer.running(); }
    // The behaviour behind the controls, and the program's state it owns.
    const FormHandlers &form() const { return m_handlers; }

    std::string text(Control control) const override;
    void setText(Control control, std::string_view utf8) override;
    void setEnabled(Control button, bool enabled) override;
    void setTimerRunning(bool running) override;
    void setBusy(bool busy) override;
    void close() override;
    void showErrorBox(std::string_view utf8Message) noexcept override;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onCommand(WPARAM wParam);
    void onTimer();
    void onSettingChange(LPARAM lParam);
    void onDpiChanged(WPARAM wParam, LPARAM lParam);
    LRESULT colourStatic(HDC dc, HWND control) const;
    void rememberFocus(WPARAM activation);
    void restoreFocus();
    HWND nextTabStop(std::size_t after) const;
    HWND controlWindow(Control control) const;
    std::size_t indexOf(HWND control) const;

    // Unit1Layout.cpp
    void createWindow(const NameAnnotation &annotation);
    void createControls();
    void applyDpi(UINT dpi);
    void placeControl(std::size_t index);
    void centreOnWorkArea();
    void loadIcons();

    ComApartment m_com;
    HINSTANCE m_instance;
    HWND m_window = nullptr;
    std::array<HWND, ControlCount> m_controls{};
    UINT m_dpi = 96;
    FontOwner m_font;
    IconOwner m_bigIcon;
    IconOwner m_smallIcon;
    HWND m_focus = nullptr;
    HCURSOR m_cursorBeforeBusy = nullptr;
    RepeatTimer m_timer;
    FormHandlers m_handlers{*this};
};
