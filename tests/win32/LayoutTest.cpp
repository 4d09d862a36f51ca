// The window as laid out: its frame, its controls in creation and tab order
// at 96 dpi, their kinds, font and texts after FormCreate.

#include "Win32WindowFixture.h"

#include <string_view>
#include <vector>

namespace {

enum class Kind { Label, Button, Edit, Panel };

struct ExpectedControl
{
    const char *name;
    Kind kind;
    RECT place;   // left, top, right, bottom; a label's size is that of its text
};

constexpr RECT at(int left, int top, int width = 0, int height = 0)
{
    return {left, top, left + width, top + height};
}

using enum Kind;

const ExpectedControl Layout[] = {
    {"Label1", Label, at(32, 24)},           {"Label2", Label, at(32, 48)},
    {"Label3", Label, at(32, 72)},           {"Label4", Label, at(32, 136)},
    {"Label5", Label, at(152, 112)},         {"Label6", Label, at(32, 200)},
    {"Label7", Label, at(152, 176)},         {"Label8", Label, at(32, 224)},
    {"Label9", Label, at(152, 224)},         {"Label10", Label, at(32, 240)},
    {"Label11", Label, at(152, 240)},        {"Label12", Label, at(32, 296)},
    {"Label13", Label, at(152, 296)},        {"Label14", Label, at(32, 312)},
    {"Label15", Label, at(152, 312)},        {"Button1", Button, at(520, 240, 75, 25)},
    {"Button2", Button, at(520, 272, 75, 25)}, {"Button3", Button, at(520, 56, 75, 25)},
    {"Button4", Button, at(520, 24, 75, 25)},  {"Button5", Button, at(520, 144, 75, 25)},
    {"Button6", Button, at(520, 304, 75, 25)}, {"Edit1", Edit, at(152, 16, 121, 21)},
    {"Edit2", Edit, at(152, 40, 121, 21)},     {"Edit3", Edit, at(152, 64, 121, 21)},
    {"Button7", Button, at(520, 176, 75, 25)}, {"Edit4", Edit, at(152, 128, 33, 21)},
    {"Edit5", Edit, at(192, 128, 33, 21)},     {"Edit6", Edit, at(232, 128, 33, 21)},
    {"Edit7", Edit, at(272, 128, 33, 21)},     {"Edit8", Edit, at(312, 128, 33, 21)},
    {"Edit9", Edit, at(352, 128, 33, 21)},     {"Edit10", Edit, at(392, 128, 33, 21)},
    {"Edit11", Edit, at(432, 128, 33, 21)},    {"Panel1", Panel, at(152, 192, 73, 21)},
    {"Button8", Button, at(280, 360, 75, 25)}, {"Panel2", Panel, at(232, 192, 73, 21)},
    {"Panel3", Panel, at(312, 192, 73, 21)},   {"Panel4", Panel, at(392, 192, 73, 21)},
};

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

std::vector<HWND> childrenInZOrder(HWND parent)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

TEST_F(Win32WindowTest, EveryControlHasItsNamePlaceAndSizeInCreationOrder)
{
    const std::vector<HWND> children = childrenInZOrder(form->handle());
    ASSERT_EQ(children.size(), std::size(Layout));
    for (std::size_t i = 0; i < std::size(Layout); ++i) {
        const ExpectedControl &expected = Layout[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(children[i], control(expected.name)) << "creation order";
        const RECT place = placeOf(expected.name);
        EXPECT_EQ(place.left, expected.place.left);
        EXPECT_EQ(place.top, expected.place.top);
        if (expected.kind != Label) {
            EXPECT_EQ(place, expected.place);
        }
    }
}

TEST_F(Win32WindowTest, ControlsAreStandardWindowsControlsOfTheirKind)
{
    for (const ExpectedControl &expected : Layout) {
        SCOPED_TRACE(expected.name);
        const HWND window = control(expected.name);
        const LONG_PTR kindStyle = style(window);
        switch (expected.kind) {
        case Label:
            EXPECT_TRUE(ofClass(window, L"STATIC"));
            EXPECT_EQ(kindStyle & SS_TYPEMASK, SS_LEFTNOWORDWRAP) << "wraps at line breaks only";
            EXPECT_FALSE(kindStyle & SS_NOPREFIX) << "\"&\" marks the access character";
            break;
        case Button:
            EXPECT_TRUE(ofClass(window, L"BUTTON"));
            EXPECT_EQ(kindStyle & BS_TYPEMASK, BS_PUSHBUTTON) << "no button is the default";
            break;
        case Edit:
            EXPECT_TRUE(ofClass(window, L"EDIT"));
            EXPECT_TRUE(kindStyle & ES_AUTOHSCROLL);
            EXPECT_FALSE(kindStyle & (ES_READONLY | ES_NUMBER | ES_MULTILINE));
            EXPECT_GE(SendMessageW(window, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE) << "no length limit";
            break;
        case Panel:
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
    std::vector<std::string> tabStops;
    for (HWND child : childrenInZOrder(form->handle()))
        for (const ExpectedControl &expected : Layout)
            if (control(expected.name) == child && (style(child) & WS_TABSTOP))
                tabStops.push_back(expected.name);
    EXPECT_EQ(tabStops, (std::vector<std::string>{
                            "Button1", "Button2", "Button3", "Button4", "Button5", "Button6",
                            "Edit1", "Edit2", "Edit3", "Button7", "Edit4", "Edit5", "Edit6",
                            "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Button8"}));
}

TEST_F(Win32WindowTest, WindowIsFixedSizeWithCaptionAndNoMaximiseBox)
{
    EXPECT_EQ(narrow(windowText(form->handle())), "Test knihovny MORV2744  verze 1.00");
    RECT client{};
    GetClientRect(form->handle(), &client);
    EXPECT_EQ(client, at(0, 0, 627, 401));
    const LONG_PTR frame = style(form->handle());
    EXPECT_TRUE(frame & WS_CAPTION);
    EXPECT_TRUE(frame & WS_SYSMENU);
    EXPECT_TRUE(frame & WS_MINIMIZEBOX);
    EXPECT_FALSE(frame & WS_MAXIMIZEBOX);
    EXPECT_FALSE(frame & WS_THICKFRAME) << "no sizing border";
    EXPECT_EQ(GetMenu(form->handle()), nullptr);
    EXPECT_NE(HIWORD(SendMessageW(form->handle(), DM_GETDEFID, 0, 0)), DC_HASDEFID);
}

TEST_F(Win32WindowTest, WindowIsCentredOnTheWorkArea)
{
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT window{};
    GetWindowRect(form->handle(), &window);
    EXPECT_NEAR(window.left - work.left, work.right - window.right, 1);
    EXPECT_NEAR(window.top - work.top, work.bottom - window.bottom, 1);
}

TEST_F(Win32WindowTest, EveryControlWritesInEightPointMsSansSerif)
{
    for (const ExpectedControl &expected : Layout) {
        const auto font = reinterpret_cast<HFONT>(SendMessageW(control(expected.name), WM_GETFONT, 0, 0));
        LOGFONTW description{};
        ASSERT_NE(GetObjectW(font, sizeof description, &description), 0) << expected.name;
        EXPECT_EQ(description.lfHeight, -11) << expected.name;
        EXPECT_EQ(std::wstring_view(description.lfFaceName), L"MS Sans Serif") << expected.name;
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
    EXPECT_EQ(edits, (std::vector<std::string>{"9600", "15", "2", "1", "200", "0", "0", "0", "0",
                                               "0", "0"}));
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
}

TEST_F(Win32WindowTest, CaptionsKeepTheirDiacriticsAndRunsOfBlanks)
{
    EXPECT_EQ(shown("Label3"), "Opakování  (0-15)");
    EXPECT_EQ(shown("Label5"),
              "Adresa  Funkce  Perif.     Příkaz   D1         D2        D3         D4");
    EXPECT_EQ(shown("Label7"),
              "D1 D2  D3  D4          DWord                 Real                  String");
    EXPECT_EQ(shown("Label14"), "Návratový kód funkce");
    EXPECT_EQ(shown("Button7"), "Opakuj Send");
    EXPECT_EQ(shown("Button8"), "Konec");
}

} // namespace
