// The window as laid out: its frame, its controls in creation and tab order
// at 96 dpi, their kinds, font and texts after FormCreate.

#include "StoredLayout.h"
#include "Win32WindowFixture.h"

#include <string_view>
#include <vector>

namespace {

// The right and bottom edges lie just outside the rectangle, so at(392, 192, 73, 21) ends at 465
// and 213.
constexpr RECT at(int left, int top, int width, int height)
{
    return {left, top, left + width, top + height};
}

constexpr RECT at(const Place &place)
{
    return at(place.left, place.top, place.width, place.height);
}

bool isLabel(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::ValueLabel;
}

// Windows ignores case in class names and may report "Static" where "STATIC" was asked for, hence
// the comparison without case.
bool ofClass(HWND window, const wchar_t *expected)
{
    wchar_t name[64]{};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return lstrcmpiW(name, expected) == 0;
}

LONG_PTR style(HWND window)
{
    return GetWindowLongPtrW(window, GWL_STYLE);
}

LONG_PTR extendedStyle(HWND window)
{
    return GetWindowLongPtrW(window, GWL_EXSTYLE);
}

// A new child window goes below its siblings, so walking down from the top gives the order of
// creation. The dialog manager moves the focus with Tab in this same order.
std::vector<HWND> childrenInZOrder(HWND parent)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// A label's size is that of its text, so only its corner is fixed.
TEST_F(Win32WindowTest, EveryControlHasItsNamePlaceAndSizeInCreationOrder)
{
    const std::vector<HWND> children = childrenInZOrder(form->handle());
    // Stops the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(children.size(), ControlCount);
    for (std::size_t i = 0; i < ControlCount; ++i) {
        const StoredControl &entry = ControlTable[i];
        const char *name = controlName(entry.control);
        SCOPED_TRACE(name);
        EXPECT_EQ(children[i], control(name)) << "creation order";
        const RECT place = placeOf(name);
        EXPECT_EQ(place.left, entry.place.left);
        EXPECT_EQ(place.top, entry.place.top);
        // For labels the right and bottom edges are left out, since they depend on the text and
        // the font.
        if (!isLabel(entry.kind)) {
            EXPECT_EQ(place, at(entry.place));
        }
    }
}

TEST_F(Win32WindowTest, ControlsAreStandardWindowsControlsOfTheirKind)
{
    for (const StoredControl &entry : ControlTable) {
        SCOPED_TRACE(controlName(entry.control));
        const HWND window = control(controlName(entry.control));
        const LONG_PTR kindStyle = style(window);
        switch (entry.kind) {
        case ControlKind::Label:
        case ControlKind::ValueLabel:
            EXPECT_TRUE(ofClass(window, L"STATIC"));
            // The kind of a static control is a number in the low bits, not a set of flags, so it
            // has to be masked out and compared as a whole.
            EXPECT_EQ(kindStyle & SS_TYPEMASK, SS_LEFTNOWORDWRAP) << "wraps at line breaks only";
            EXPECT_FALSE(kindStyle & SS_NOPREFIX) << "\"&\" marks the access character";
            break;
        case ControlKind::Button:
            EXPECT_TRUE(ofClass(window, L"BUTTON"));
            // BS_PUSHBUTTON is 0 and cannot be tested as a bit. A default button would have
            // BS_DEFPUSHBUTTON, 1, in the same place.
            EXPECT_EQ(kindStyle & BS_TYPEMASK, BS_PUSHBUTTON) << "no button is the default";
            break;
        case ControlKind::Edit:
            EXPECT_TRUE(ofClass(window, L"EDIT"));
            EXPECT_TRUE(kindStyle & ES_AUTOHSCROLL);
            EXPECT_FALSE(kindStyle & (ES_READONLY | ES_NUMBER | ES_MULTILINE));
            // An edit starts with a limit of about 32,000 typed characters unless the program
            // raises it, so a forgotten call shows here.
            EXPECT_GE(SendMessageW(window, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE) << "no length limit";
            break;
        case ControlKind::Panel:
            EXPECT_TRUE(ofClass(window, L"STATIC"));
            EXPECT_TRUE(extendedStyle(window) & WS_EX_CLIENTEDGE) << "lowered inner and outer bevel";
            EXPECT_TRUE(kindStyle & SS_CENTERIMAGE) << "one line, centred vertically";
            EXPECT_FALSE(kindStyle & (SS_ENDELLIPSIS | SS_PATHELLIPSIS | SS_WORDELLIPSIS))
                << "cut off, not shortened";
            break;
        }
    }
}

TEST_F(Win32WindowTest, TabRunsThroughButtonsAndEditsAsLaidOut)
{
    std::vector<std::string> expected;
    // The expected order comes from the table and the kinds in it; the order found comes from the
    // windows and their WS_TABSTOP style. Comparing the two lists catches a missing stop, an extra
    // one and a wrong place.
    for (const StoredControl &entry : ControlTable)
        if (isTabStop(entry.kind))
            expected.emplace_back(controlName(entry.control));
    std::vector<std::string> tabStops;
    // Each child is traced back to its name by its handle, in window order, so the outer loop
    // decides the order of the result.
    for (HWND child : childrenInZOrder(form->handle()))
        for (const StoredControl &entry : ControlTable)
            if (control(controlName(entry.control)) == child && (style(child) & WS_TABSTOP))
                tabStops.emplace_back(controlName(entry.control));
    EXPECT_EQ(tabStops, expected);
}

TEST_F(Win32WindowTest, WindowIsFixedSizeWithCaptionAndNoMaximiseBox)
{
    EXPECT_EQ(narrow(windowText(form->handle())), WindowCaption);
    RECT client{};
    GetClientRect(form->handle(), &client);
    // The client area is measured, not the whole window, because the thickness of the frame
    // depends on the system's theme and settings.
    EXPECT_EQ(client, at(0, 0, ClientWidth, ClientHeight));
    const LONG_PTR frame = style(form->handle());
    EXPECT_TRUE(frame & WS_CAPTION);
    EXPECT_TRUE(frame & WS_SYSMENU);
    EXPECT_TRUE(frame & WS_MINIMIZEBOX);
    EXPECT_FALSE(frame & WS_MAXIMIZEBOX);
    EXPECT_FALSE(frame & WS_THICKFRAME) << "no sizing border";
    EXPECT_EQ(GetMenu(form->handle()), nullptr);
    // DM_GETDEFID is how the dialog manager asks for the button that Enter clicks from another
    // control. Enter in an edit is to do nothing, so the form must not name one.
    EXPECT_NE(HIWORD(SendMessageW(form->handle(), DM_GETDEFID, 0, 0)), DC_HASDEFID);
}

TEST_F(Win32WindowTest, WindowIsCentredOnTheWorkArea)
{
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT window{};
    GetWindowRect(form->handle(), &window);
    // Equal margins on both sides mean centred. One pixel is allowed because an odd remainder
    // cannot be halved: 1273 spare pixels leave 636 and 637.
    EXPECT_NEAR(window.left - work.left, work.right - window.right, 1);
    EXPECT_NEAR(window.top - work.top, work.bottom - window.bottom, 1);
}

TEST_F(Win32WindowTest, EveryControlWritesInEightPointMsSansSerif)
{
    for (const StoredControl &entry : ControlTable) {
        const char *name = controlName(entry.control);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(control(name), WM_GETFONT, 0, 0));
        LOGFONTW description{};
        // A control that was never given a font answers null, and GetObjectW then returns 0.
        // Stopping here avoids comparing an empty description.
        ASSERT_NE(GetObjectW(font, sizeof description, &description), 0) << name;
        // Eight points at 96 dpi are 8 x 96 / 72 = 10.67, rounded to 11 pixels. The minus sign
        // means the height of the characters, without the leading above them.
        EXPECT_EQ(description.lfHeight, -11) << name;
        EXPECT_EQ(std::wstring_view(description.lfFaceName), L"MS Sans Serif") << name;
    }
}

TEST_F(Win32WindowTest, StartsClosedWithTheDefaultsAndEmptyValues)
{
    EXPECT_EQ(buttonStates(), closedState());
    for (const char *name : {"Label9", "Label11", "Label13", "Label15", "Panel1", "Panel2",
                             "Panel3", "Panel4"})
        EXPECT_EQ(shown(name), "") << name;
    std::vector<std::string> edits;
    for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7",
                             "Edit8", "Edit9", "Edit10", "Edit11"})
        edits.push_back(shown(name));
    // The edits are compared as texts in one list, so a failure shows all eleven values side by
    // side.
    EXPECT_EQ(edits, (std::vector<std::string>{"9600", "15", "2", "1", "200", "0", "0", "0", "0",
                                               "0", "0"}));
    // Building the window and filling in the defaults must not touch the library; the first call
    // is left to a click.
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
}

// The captions keep their diacritics and their runs of blanks, which place
// the headings over their columns.
TEST_F(Win32WindowTest, LabelsAndButtonsShowTheirStoredTexts)
{
    for (const StoredControl &entry : ControlTable) {
        // Value labels, panels and edits are passed over: what they show after the start is
        // checked in the test above.
        if (entry.kind == ControlKind::Label || entry.kind == ControlKind::Button) {
            EXPECT_EQ(shown(controlName(entry.control)), entry.storedText)
                << controlName(entry.control);
        }
    }
}

} // namespace
