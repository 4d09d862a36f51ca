// What the Win32 window adds to the form: clicks and ticks delivered by
// Windows, closing, the error box, the regional settings and the screen's
// pixels per inch.

#include "ErrorBoxWatcher.h"
#include "Win32WindowFixture.h"

#include <stdexcept>

namespace {

using ScriptedLibrary::Entry;

// The log proves which handler ran: each click leaves its own library call, followed by Error, and
// Send is followed by two. Six clicks give thirteen entries in this order.
TEST_F(Win32WindowTest, EveryButtonReachesItsHandlerWhenClicked)
{
    // 4800 differs from the 9600 that Edit1 starts with, so finding it in the edit later can only
    // come from GetConfig.
    ScriptedLibrary::script().configuration = ScriptedLibrary::LineParameters{4800, 20, 1};
    ShowWindow(form->handle(), SW_SHOWNORMAL);
    // The order matters. Button5 and Button6 are disabled until Button2 has opened the session,
    // and a disabled button ignores BM_CLICK. Button6 comes last because it closes the session
    // again.
    for (const char *button : {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6"})
        SendMessageW(control(button), BM_CLICK, 0, 0);
    EXPECT_EQ(ScriptedLibrary::entries(),
              (std::vector{Entry::Version, Entry::Error, Entry::Init, Entry::Error,
                           Entry::SetConfig, Entry::Error, Entry::GetConfig, Entry::Error,
                           Entry::Send, Entry::Error, Entry::Error, Entry::Done, Entry::Error}));
    EXPECT_EQ(shown("Edit1"), "4800") << "GetConfig wrote into the edit";
    EXPECT_EQ(buttonStates(), closedState());
}

TEST_F(Win32WindowTest, DisabledButtonRunsNoHandler)
{
    click("Button5");
    click("Button6");
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    EXPECT_EQ(buttonStates(), closedState());
}

// Opening the session disables Button2 while it has the focus. Windows does not move the focus
// away from a control that is disabled, and keys sent to such a control are lost, so the form has
// to pass the focus on itself.
TEST_F(Win32WindowTest, FocusStartsOnTheFirstButtonAndMovesOnWhenItsButtonIsDisabled)
{
    ShowWindow(form->handle(), SW_SHOWNORMAL);
    SetForegroundWindow(form->handle());
    ASSERT_EQ(GetFocus(), control("Button1"));
    SetFocus(control("Button2"));
    ASSERT_EQ(GetFocus(), control("Button2"));
    SendMessageW(control("Button2"), BM_CLICK, 0, 0);
    const HWND focus = GetFocus();
    // IsChild is false for the form's own handle, so focus that merely fell back to the frame
    // fails here as well.
    ASSERT_TRUE(focus && IsChild(form->handle(), focus)) << "the keyboard still reaches the window";
    EXPECT_TRUE(IsWindowEnabled(focus));
    EXPECT_TRUE(GetWindowLongPtrW(focus, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(Win32WindowTest, TimerTicksAndSendsUntilStopped)
{
    startRepeating();
    EXPECT_EQ(buttonStates(), repeatingState());
    // The first cell is the lowest byte: 1, 2, 3, 4 reads as 04030201h in Panel2.
    ScriptedLibrary::script().reply = TCellBuffer{1, 2, 3, 4};
    // WM_TIMER arrives only while messages are being taken from the queue, so the test has to pump
    // until three sends are logged.
    ASSERT_TRUE(pumpUntil([] { return sendCount() >= 3; }));
    click("Button7");
    EXPECT_EQ(shown("Panel2"), "04030201h");
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(Win32WindowTest, EditChangedWhileRepeatingTakesEffectAtTheNextTick)
{
    startRepeating();
    // Waiting for one send first also ensures that sends() is not empty when the next condition
    // calls back() on it.
    ASSERT_TRUE(pumpUntil([] { return sendCount() >= 1; }));
    type("Edit4", "$2A");
    // "$2A" is hexadecimal: 2 x 16 + 10 = 42.
    ASSERT_TRUE(pumpUntil([] { return sends().back().tx[0] == 42u; }));
    type("Edit4", "");
    // An empty edit is no number, so the next tick reports the bad parameters in Label15.
    ASSERT_TRUE(pumpUntil([this] { return shown("Label15") == "Chybné zadání parametrů"; }));
    click("Button7");
}

TEST_F(Win32WindowTest, KonecWhileRepeatingClosesTheSessionAndEndsTheProgram)
{
    ScriptedLibrary::script().handle = 0x77;
    startRepeating();
    // Kept now, because IsWindow must be asked about the old handle once the window is destroyed.
    const HWND window = form->handle();
    click("Button8");
    // Done stands alone: on this way out no Error query follows it, unlike after Button6.
    EXPECT_EQ(ScriptedLibrary::entries(), std::vector{Entry::Done});
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(form->timerRunning());
    MSG quit;
    // The event loop ends on WM_QUIT, so finding it in the queue stands for the end of the
    // program. PM_NOREMOVE only looks at it.
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the loop ends";
}

// Unlike Button8, the close box does not call Done even though a session is open. The timer must
// still stop with the window.
TEST_F(Win32WindowTest, CloseBoxEndsTheProgramWithoutCallingTheLibrary)
{
    startRepeating();
    const HWND window = form->handle();
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(form->timerRunning());
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the loop ends";
}

TEST_F(Win32WindowTest, FailureShowsTheStandardErrorBoxTitledWithTheProgramsName)
{
    openSession();
    // The diacritics check the conversion from UTF-8, and "<b>" checks that the box shows markup
    // as plain characters.
    ScriptedLibrary::script().duringSend = [] { throw std::runtime_error("linka přerušena <b>"); };
    // Must exist before the click: the box is modal, so click() returns only after the watcher has
    // pressed OK.
    ErrorBoxWatcher watcher;
    click("Button5");
    EXPECT_EQ(watcher.shown, 1);
    EXPECT_EQ(narrow(watcher.title), "win32_window_tests");
    EXPECT_EQ(narrow(watcher.text), "linka přerušena <b>");
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(Win32WindowTest, RepeatGoesOnBehindTheErrorBoxWithoutStackingBoxes)
{
    startRepeating();
    ScriptedLibrary::script().duringSend = [] { throw std::runtime_error("linka přerušena"); };
    // The first box is left open until four sends have been made. Ticks go on inside the box's own
    // message loop, and each of them fails too, so a form that showed a box per failure would
    // bring `open` above 1.
    ErrorBoxWatcher watcher([] { return sendCount() >= 4; });
    ASSERT_TRUE(pumpUntil([&watcher] { return watcher.shown >= 1 && sendCount() >= 4; }));
    ScriptedLibrary::script().duringSend = nullptr;
    click("Button7");
    EXPECT_EQ(watcher.open, 1) << "one box at a time";
    EXPECT_EQ(buttonStates(), openState());
}

// The user's decimal separator, changed for the test and put back after it.
class DecimalSeparatorSetting
{
public:
    explicit DecimalSeparatorSetting(const wchar_t *separator)
    {
        // The user's own separator is read before it is overwritten. SetLocaleInfoW changes the
        // user's stored setting, not just this process, so without the destructor the change would
        // outlast the test.
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, m_original,
                       static_cast<int>(std::size(m_original)));
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator);
    }
    ~DecimalSeparatorSetting() { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, m_original); }
    // A copy would put the setting back a second time, at the end of its own life.
    DecimalSeparatorSetting(const DecimalSeparatorSetting &) = delete;
    DecimalSeparatorSetting &operator=(const DecimalSeparatorSetting &) = delete;

private:
    wchar_t m_original[8]{};
};

int iconWidth(HWND window, WPARAM which)
{
    // The window keeps ownership of this icon, so it is not destroyed here.
    const auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
    ICONINFO info{};
    // A window without an icon answers null, which GetIconInfo refuses; the width is then 0 and
    // the expectation fails cleanly.
    if (!GetIconInfo(icon, &info))
        return 0;
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    // GetIconInfo makes fresh copies of both bitmaps, which the caller has to delete.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return mask.bmWidth;
}

void announceRegionalSettings(HWND window)
{
    // "intl" is the area Windows names when regional settings change. The message is sent, not
    // posted, so the form has dealt with it on return.
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
}

TEST_F(Win32WindowTest, DecimalSeparatorIsReadFromTheRegionalSettingsAtStart)
{
    const DecimalSeparatorSetting arabic(L"\u066B");
    // The fixture's form was built under the old setting, so a new one is needed. U+066B takes two
    // bytes in UTF-8, which shows up any code that treats the separator as a single byte.
    form = std::make_unique<TForm1>(GetModuleHandleW(nullptr));
    EXPECT_EQ(form->form().decimalSeparator(), "\u066B");
    click("Button1");
    EXPECT_EQ(shown("Label13"), "1\u066B00");
}

TEST_F(Win32WindowTest, DecimalSeparatorFollowsTheRegionalSettingsWhenTheyChange)
{
    openSession();
    // 57 + 48 x 256 = 12345, shown as 123,45 with 2 in the last cell.
    ScriptedLibrary::script().reply = TCellBuffer{57, 48, 0, 2};
    // Two different separators, so at least one round is a real change whatever the user's setting
    // was.
    for (const auto &[separator, shownReal] : {std::pair{L",", "123,45"}, std::pair{L".", "123.45"}}) {
        const DecimalSeparatorSetting setting(separator);
        announceRegionalSettings(form->handle());
        click("Button5");
        EXPECT_EQ(shown("Panel3"), shownReal);
    }
}

TEST_F(Win32WindowTest, OtherSettingChangesLeaveTheSeparatorAlone)
{
    {
        // Lives only for this block: the form reads "." and then the setting goes back. With the
        // comma set afterwards, a form that read the setting again on any change would end up with
        // ",".
        const DecimalSeparatorSetting point(L".");
        form = std::make_unique<TForm1>(GetModuleHandleW(nullptr));
    }
    const DecimalSeparatorSetting comma(L",");
    SendMessageW(form->handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
    // Here lParam is null, so the form must not read it as a string.
    SendMessageW(form->handle(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_EQ(form->form().decimalSeparator(), ".");
}

TEST_F(Win32WindowTest, AnotherScreenSettingScalesPlacesFontAndIcons)
{
    // 144 dpi is 1.5 times 96. Button1's size of 75 x 25 becomes 112.5 x 37.5, rounded up to 113 x
    // 38, and Label15's left edge goes from 152 to 228.
    RECT suggested{100, 100, 100 + 960, 100 + 640};
    SendMessageW(form->handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(placeOf("Button1"), (RECT{780, 360, 780 + 113, 360 + 38}));
    EXPECT_EQ(placeOf("Edit4"), (RECT{228, 192, 228 + 50, 192 + 32}));
    EXPECT_EQ(placeOf("Label15").left, 228);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control("Button1"), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    // Scaled from the 11 pixels used at 96 dpi: 16.5, rounded to 17. Working it out afresh from
    // eight points would give 8 x 144 / 72 = 16.
    EXPECT_EQ(font.lfHeight, -17);
    EXPECT_EQ(iconWidth(form->handle(), ICON_BIG), 48);
    EXPECT_EQ(iconWidth(form->handle(), ICON_SMALL), 24);
}

TEST_F(Win32WindowTest, WindowCarriesTheProgramsIconInTwoSizes)
{
    EXPECT_EQ(iconWidth(form->handle(), ICON_BIG), 32);
    EXPECT_EQ(iconWidth(form->handle(), ICON_SMALL), 16);
}

TEST_F(Win32WindowTest, HourglassIsShownWhileASendBlocksAndPutBackAfter)
{
    openSession();
    // SetCursor returns the cursor it replaces, so `arrow` holds the earlier one, which the last
    // line puts back.
    const HCURSOR arrow = SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    HCURSOR duringTheCall = nullptr;
    ScriptedLibrary::script().sendDuration = std::chrono::milliseconds(20);
    // The cursor can only be seen from inside the call, since click() returns after the send is
    // over. Loading a system cursor again gives the same shared handle, so handles can be
    // compared.
    ScriptedLibrary::script().duringSend = [&duringTheCall] { duringTheCall = GetCursor(); };
    click("Button5");
    EXPECT_EQ(duringTheCall, LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    SetCursor(arrow);
}

} // namespace
