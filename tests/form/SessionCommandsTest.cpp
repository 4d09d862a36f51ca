/*
 * Drives the form's session buttons against a scripted device library and checks which library
 * functions were entered and with what, what the labels show and which buttons are enabled. A test
 * sets the script before it clicks and reads the record afterwards. Apart from leaving by Button8,
 * a command is expected to follow its library call with Error for the same code and to show both
 * in Label15. The parameterised suite at the end sends different codes and cell texts down that
 * path through Init.
 */
#include "FormFixture.h"

namespace {

using ScriptedLibrary::Entry;

TEST_F(FormTest, VersionShowsHundredthsAndTheResultLine)
{
    ScriptedLibrary::script().version = 100;
    click(Control::Button1);
    EXPECT_EQ(ScriptedLibrary::entries(), (std::vector{Entry::Version, Entry::Error}));
    // Error is entered second, so calls()[1] holds the code it was asked about, here the 0 that
    // Version returned.
    EXPECT_EQ(ScriptedLibrary::calls()[1].code, 0u);
    EXPECT_EQ(shown(Control::Label13), "1.00");
    EXPECT_EQ(shown(Control::Label15), "0 - text 0");
    EXPECT_EQ(buttonStates(), closedState());
}

TEST_F(FormTest, VersionIsShownEvenWhenTheQueryFails)
{
    ScriptedLibrary::script().codes[Entry::Version] = 5;
    ScriptedLibrary::script().version = 10005;
    click(Control::Button1);
    EXPECT_EQ(shown(Control::Label13), "100.10");
    EXPECT_EQ(shown(Control::Label15), "5 - text 5");
}

TEST_F(FormTest, VersionWorksInTheOpenStateAndKeepsIt)
{
    openSession();
    click(Control::Button1);
    // The record must hold nothing from openSession() here, or its Init would stand before these
    // two.
    EXPECT_EQ(ScriptedLibrary::entries(), (std::vector{Entry::Version, Entry::Error}));
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(FormTest, VersionUsesTheDecimalSeparatorOfTheSettings)
{
    form.setDecimalSeparator(",");
    click(Control::Button1);
    EXPECT_EQ(shown(Control::Label13), "1,00");
}

TEST_F(FormTest, InitWithCodeZeroOpensTheSession)
{
    ScriptedLibrary::script().handle = 0x2744;
    click(Control::Button2);
    EXPECT_EQ(ScriptedLibrary::entries(), (std::vector{Entry::Init, Entry::Error}));
    EXPECT_EQ(form.state().DeviceHandle, 0x2744u);
    EXPECT_EQ(shown(Control::Label15), "0 - text 0");
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(FormTest, FailingInitTwiceChangesOnlyTheResultLine)
{
    ScriptedLibrary::script().codes[Entry::Init] = 3;
    // A marker: a failing Init that wrote to the version label would replace it.
    window.setText(Control::Label13, "kept");
    click(Control::Button2);
    click(Control::Button2);
    EXPECT_EQ(ScriptedLibrary::entries(),
              (std::vector{Entry::Init, Entry::Error, Entry::Init, Entry::Error}));
    EXPECT_EQ(shown(Control::Label15), "3 - text 3");
    EXPECT_EQ(shown(Control::Label13), "kept");
    EXPECT_EQ(buttonStates(), closedState());
}

TEST_F(FormTest, DoneClosesTheSessionWhateverItsCode)
{
    // Both rounds use one form and window, so the second also needs the closed session to open
    // again. Code 9 must empty Label9 and Label11 and bring back the closed state just as 0 does,
    // while Panel1 keeps its text.
    for (uint32_t code : {0u, 9u}) {
        SCOPED_TRACE(code);
        ScriptedLibrary::script().handle = 0x55;
        openSession();
        window.setText(Control::Label9, "05h");
        window.setText(Control::Label11, "0 - OK");
        window.setText(Control::Panel1, "1 2 3 4 ");
        ScriptedLibrary::script().codes[Entry::Done] = code;
        click(Control::Button6);
        // ASSERT ends the test here if the record differs, before calls()[0] and calls()[1] are
        // read from it.
        ASSERT_EQ(ScriptedLibrary::entries(), (std::vector{Entry::Done, Entry::Error}));
        EXPECT_EQ(ScriptedLibrary::calls()[0].handle, 0x55u);
        EXPECT_EQ(ScriptedLibrary::calls()[1].code, code);
        EXPECT_EQ(shown(Control::Label9), "");
        EXPECT_EQ(shown(Control::Label11), "");
        EXPECT_EQ(shown(Control::Panel1), "1 2 3 4 ");
        EXPECT_EQ(shown(Control::Label15),
                  std::to_string(code) + " - text " + std::to_string(code));
        EXPECT_EQ(buttonStates(), closedState());
    }
}

TEST_F(FormTest, KonecInTheClosedStateCallsNothing)
{
    click(Control::Button8);
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    EXPECT_TRUE(window.closed);
}

TEST_F(FormTest, KonecClosesAnOpenSessionOnceAndShowsNothing)
{
    ScriptedLibrary::script().handle = 0x99;
    openSession();
    ScriptedLibrary::script().codes[Entry::Done] = 7;
    click(Control::Button8);
    // Done's code 7 goes nowhere: Error is not asked about it, and Label15 keeps the line from the
    // opening.
    ASSERT_EQ(ScriptedLibrary::entries(), std::vector{Entry::Done});
    EXPECT_EQ(ScriptedLibrary::calls()[0].handle, 0x99u);
    EXPECT_EQ(shown(Control::Label15), "0 - text 0");
    EXPECT_TRUE(window.closed);
}

struct ResultLineCase
{
    const char *name;
    uint32_t code;
    TCellBuffer text;
    std::string expected;
};

TCellBuffer filledText()
{
    TCellBuffer cells;
    // With no zero cell to end the text, reading has to stop at the buffer's end; the row expects
    // exactly 100 letters.
    cells.fill('x');
    return cells;
}

void PrintTo(const ResultLineCase &row, std::ostream *out)
{
    *out << row.name;
}

class ResultLineTest : public FormTest, public ::testing::WithParamInterface<ResultLineCase>
{};

TEST_P(ResultLineTest, ShowsCodeAndLibraryText)
{
    const ResultLineCase &row = GetParam();
    ScriptedLibrary::script().codes[Entry::Init] = row.code;
    ScriptedLibrary::script().texts[row.code] = row.text;
    click(Control::Button2);
    EXPECT_EQ(shown(Control::Label15), row.expected);
}

// A cell counts by its low byte: 0x141 gives 0x41, an "A", and 256 gives 0, where shown() cuts the
// line. Bytes above 127 are read as Windows-1250, so 0xF8 comes out as "ř".
INSTANTIATE_TEST_SUITE_P(
    Codes, ResultLineTest,
    ::testing::Values(
        ResultLineCase{"zero", 0, ScriptedLibrary::textCells("OK"), "0 - OK"},
        ResultLineCase{"allBitsSet", 4294967295u, ScriptedLibrary::textCells("E"),
                       "4294967295 - E"},
        ResultLineCase{"emptyText", 12, TCellBuffer{}, "12 - "},
        ResultLineCase{"hundredCells", 1, filledText(), "1 - " + std::string(100, 'x')},
        ResultLineCase{"zeroFirstCell", 1, cells({0, 79, 75, 0, 88}), "1 - OK"},
        ResultLineCase{"cellOf256EndsTheShownText", 1, cells({65, 256, 66}),
                       "1 - A"},
        ResultLineCase{"highBitsIgnored", 1, cells({0x141, 0xFFFFFF42}), "1 - AB"},
        ResultLineCase{"czechLetters", 2,
                       ScriptedLibrary::textCells("P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2"),
                       "2 - Příliš žluťoučký kůň"},
        ResultLineCase{"markupShownLiterally", 3, ScriptedLibrary::textCells("<b>&amp;</b>"),
                       "3 - <b>&amp;</b>"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
