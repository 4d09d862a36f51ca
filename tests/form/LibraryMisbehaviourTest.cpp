// Whatever the library hands back, the window shows it and goes on.

#include "FormFixture.h"

namespace {

using ScriptedLibrary::Entry;

constexpr uint32_t AllBits = 0xFFFFFFFFu;

// Repeats a string and not a char, because the ˙ it is used for takes two bytes in UTF-8.
std::string repeated(const std::string &text, std::size_t times)
{
    std::string result;
    for (std::size_t i = 0; i < times; ++i)
        result += text;
    return result;
}

TCellBuffer everyCell(uint32_t value)
{
    TCellBuffer cells;
    cells.fill(value);
    return cells;
}

TEST_F(FormTest, OutValuesWithAllBitsSetAreShownUnsigned)
{
    ScriptedLibrary::script().version = AllBits;
    ScriptedLibrary::script().handle = AllBits;
    ScriptedLibrary::script().codes[Entry::Init] = 0;
    click(Control::Button1);
    // 4294967295 / 100 is 42949672.95, shown here with four significant digits.
    EXPECT_EQ(shown(Control::Label13), "4.295E7");
    click(Control::Button2);
    ScriptedLibrary::script().configuration = ScriptedLibrary::LineParameters{AllBits, AllBits, AllBits};
    click(Control::Button4);
    EXPECT_EQ(shown(Control::Edit1), "4294967295");
    EXPECT_EQ(shown(Control::Edit3), "4294967295");
    ScriptedLibrary::clearCalls();
    click(Control::Button5);
    ASSERT_EQ(ScriptedLibrary::calls().size(), 3u);
    // A handle of all ones is passed on like any other and not taken for a missing session.
    EXPECT_EQ(ScriptedLibrary::calls()[0].handle, AllBits);
}

TEST_F(FormTest, ReplyWithAllBitsSetIsRenderedFromItsLowBytes)
{
    openSession();
    ScriptedLibrary::script().reply = everyCell(AllBits);
    ScriptedLibrary::script().statusRegister = AllBits;
    ScriptedLibrary::script().rxStatus = AllBits;
    ScriptedLibrary::script().codes[Entry::Send] = AllBits;
    // Each cell's low byte is FFh, which is ˙ in Windows-1250. None of the hundred cells is zero,
    // so the text has no end mark and must stop at the end of the buffer.
    ScriptedLibrary::script().texts[AllBits] = everyCell(0x1FF);
    click(Control::Button5);
    EXPECT_EQ(shown(Control::Panel1),
              "4294967295 4294967295 4294967295 4294967295 ");
    // Two digits per cell are a minimum, not a cut: each of the four cells writes all eight of its
    // digits.
    EXPECT_EQ(shown(Control::Panel2), std::string(32, 'F') + "h");
    // This is -8388607 / 10^127, where 8388607 is 7FFFFFh; the run of nines is floating-point
    // rounding.
    EXPECT_EQ(shown(Control::Panel3), "-8.38860699999999E-121");
    EXPECT_EQ(shown(Control::Panel4), repeated("˙", 4));
    EXPECT_EQ(shown(Control::Label9), "FFFFFFFFh");
    EXPECT_EQ(shown(Control::Label15), "4294967295 - " + repeated("˙", 100));
    EXPECT_EQ(shown(Control::Label11), shown(Control::Label15));
}

TEST_F(FormTest, TextsWithControlCharactersAreShownAsTheyCame)
{
    // Line breaks, the tab and the ampersand must reach the label unaltered.
    ScriptedLibrary::script().texts[0] = ScriptedLibrary::textCells("line\r\nnext\ttab &x");
    click(Control::Button1);
    EXPECT_EQ(shown(Control::Label15), "0 - line\r\nnext\ttab &x");
}

} // namespace
