// How the Win32 controls show the texts the form sets: literally, up to the
// first zero character, labels sized to their text, value labels in blue on
// the button face and panels white.

#include "Win32WindowFixture.h"

#include "GdiOwners.h"

#include <vector>

namespace {

using ScriptedLibrary::Entry;

SIZE clientSize(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    // A client rectangle starts at 0, 0, so its right and bottom edges are the size.
    return {client.right, client.bottom};
}

SIZE textExtent(HWND window, const std::wstring &text, UINT format)
{
    // A device context starts with the system font, so the control's own font has to be selected
    // for the measure to match.
    const WindowDc dc(window, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT bounds{};
    // DT_CALCRECT measures without drawing. With DT_NOPREFIX an "&" counts as a character, so
    // callers pass the text as it appears on screen.
    DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_NOPREFIX | format);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// The control as it paints its client area.
std::vector<COLORREF> paintedPixels(HWND window)
{
    const SIZE size = clientSize(window);
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    // Made to match the screen, not the memory context: a new memory context holds a one-bit
    // bitmap, and one made to match it would lose the colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    // The control paints into the bitmap, so the result does not depend on the window being
    // visible or uncovered.
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory),
                 PRF_CLIENT | PRF_ERASEBKGND);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            pixels.push_back(GetPixel(memory, x, y));
    // A bitmap cannot be deleted while it is selected, so the old one goes back first.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

bool hasBlue(const std::vector<COLORREF> &pixels)
{
    // The bounds let blended edges of letters count, while white and grey fail on their high red
    // and green.
    for (COLORREF pixel : pixels)
        if (GetBValue(pixel) > 128 && GetRValue(pixel) < 64 && GetGValue(pixel) < 64)
            return true;
    return false;
}

TEST_F(Win32WindowTest, ValueLabelsAreDrawnBlueAndTheOthersAreNot)
{
    for (const char *name : {"Label9", "Label11", "Label13", "Label15", "Label14"})
        type(name, "MMMM");
    for (const char *name : {"Label9", "Label11", "Label13", "Label15"})
        EXPECT_TRUE(hasBlue(paintedPixels(control(name)))) << name;
    EXPECT_FALSE(hasBlue(paintedPixels(control("Label14"))));
}

TEST_F(Win32WindowTest, PanelsAreWhiteAndLabelsStandOnTheButtonFace)
{
    // The panels are still empty, so every pixel is background.
    for (const char *name : {"Panel1", "Panel2", "Panel3", "Panel4"})
        for (COLORREF pixel : paintedPixels(control(name)))
            ASSERT_EQ(pixel, RGB(255, 255, 255)) << name;
    type("Label14", "");
    for (COLORREF pixel : paintedPixels(control("Label14")))
        ASSERT_EQ(pixel, GetSysColor(COLOR_BTNFACE));
}

TEST_F(Win32WindowTest, LabelSizesItselfToItsTextAndHidesTheAccessMarker)
{
    ScriptedLibrary::script().texts[0] = ScriptedLibrary::textCells("A&&B&C");
    click("Button1");
    const HWND label = control("Label15");
    EXPECT_EQ(shown("Label15"), "0 - A&&B&C");
    // The text is kept with its markers, but "&&" is drawn as one "&" and "&C" as an underlined C.
    // The width must therefore be that of "0 - A&BC".
    EXPECT_EQ(clientSize(label).cx, textExtent(label, L"0 - A&BC", 0).cx);
    const int oneLine = clientSize(label).cy;
    ScriptedLibrary::script().texts[0] = ScriptedLibrary::textCells("first\r\nsecond\tthird");
    click("Button1");
    EXPECT_GT(clientSize(label).cy, oneLine) << "a line break makes the label taller";
    // Static controls of this kind expand tabs, so the measure has to do the same.
    const SIZE twoLines = textExtent(label, L"0 - first\r\nsecond\tthird", DT_EXPANDTABS);
    EXPECT_EQ(clientSize(label).cx, twoLines.cx);
    EXPECT_EQ(clientSize(label).cy, twoLines.cy);
    // Growing must leave the corner where the layout put it.
    EXPECT_EQ(placeOf("Label15").left, 152);
    EXPECT_EQ(placeOf("Label15").top, 312);
}

TEST_F(Win32WindowTest, ControlsShowTextOnlyUpToTheFirstZeroCharacter)
{
    openSession();
    // 65 is "A"; the zero after it hides 66 and 67. The second reply begins with zero, so the
    // earlier "A" must vanish too.
    ScriptedLibrary::script().reply = TCellBuffer{65, 0, 66, 67};
    click("Button5");
    EXPECT_EQ(shown("Panel4"), "A");
    ScriptedLibrary::script().reply = TCellBuffer{0, 66, 67, 68};
    click("Button5");
    EXPECT_EQ(shown("Panel4"), "");
}

TEST_F(Win32WindowTest, TextsCrossAsUtf8WithEveryCharacterKept)
{
    // The last character before the blank and "<b>" lies outside the basic plane and needs two
    // UTF-16 units. The markup must come through unchanged.
    const std::string typed = "P\xC5\x99\xC3\xADkaz \xE2\x9C\x93 \xF0\x9F\x98\x80 <b>&amp;";
    type("Edit1", typed);
    EXPECT_EQ(form->text(Control::Edit1), typed);
    form->setText(Control::Panel3, typed);
    EXPECT_EQ(windowText(control("Panel3")), widen(typed));
    EXPECT_EQ(form->text(Control::Button7), "Opakuj Send");
}

TEST_F(Win32WindowTest, EditsTakeLongTexts)
{
    // More than 32767, the most a signed 16-bit length can hold, so a short buffer on the way back
    // would cut the text.
    const std::string longText(40000, '7');
    form->setText(Control::Edit1, longText);
    EXPECT_EQ(form->text(Control::Edit1), longText);
}

TEST_F(Win32WindowTest, LibraryTextsWithLineBreaksStayInTheirPanelsOnOneLine)
{
    openSession();
    ScriptedLibrary::script().reply = TCellBuffer{'1', '\n', '2', '\t'};
    click("Button5");
    EXPECT_EQ(shown("Panel4"), "1\n2\t");
    // 73 x 21 pixels, as laid out: labels grow with a line break, panels do not.
    EXPECT_EQ(placeOf("Panel4"), (RECT{392, 192, 465, 213})) << "a panel keeps its size";
}

} // namespace
