/*
 * Clicks the Version, Init, Done and Konec buttons and compares three things: the calls the fake
 * library recorded, the captions shown and the state of the buttons. A test scripts the fake's
 * answers first, then clicks, then reads the record. Tests that need an open session go through
 * openSession, which clears the record, so index 0 is the first call of the command under test.
 * Version, Init and Done each make two calls, the command itself and then Error for the text of
 * its code; Konec makes one call at most. The parameterized suite at the end feeds codes and texts
 * through Init to pin down how the result line is formed.
 */
#include "WindowFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace {

using FakeLibrary::Entry;

TEST_F(WindowTest, VersionShowsHundredthsAndTheResultLine)
{
    FakeLibrary::script().version = 100;
    form->Button1->click();
    EXPECT_EQ(FakeLibrary::entries(), (std::vector{Entry::Version, Entry::Error}));
    // The second call is Error, and its code is the one the command before it returned.
    EXPECT_EQ(FakeLibrary::calls()[1].code, 0u);
    EXPECT_EQ(form->Label13->caption(), QStringLiteral("1.00"));
    EXPECT_EQ(form->Label15->caption(), QStringLiteral("0 - text 0"));
    EXPECT_EQ(buttonStates(), closedState());
}

TEST_F(WindowTest, VersionIsShownEvenWhenTheQueryFails)
{
    FakeLibrary::script().codes[Entry::Version] = 5;
    FakeLibrary::script().version = 10005;
    form->Button1->click();
    // 10005 hundredths are 100.05. Four significant digits make that 100.1, and the two fixed
    // decimals then give 100.10.
    EXPECT_EQ(form->Label13->caption(), QStringLiteral("100.10"));
    EXPECT_EQ(form->Label15->caption(), QStringLiteral("5 - text 5"));
}

TEST_F(WindowTest, VersionWorksInTheOpenStateAndKeepsIt)
{
    openSession();
    form->Button1->click();
    EXPECT_EQ(FakeLibrary::entries(), (std::vector{Entry::Version, Entry::Error}));
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(WindowTest, DecimalSeparatorFollowsTheLocaleWhenItChanges)
{
    // Holds the default locale of this moment, to be put back below for the tests that follow.
    const QLocale original;
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    QEvent change(QEvent::LocaleChange);
    // Setting the default locale tells no widget about it, so the event is sent by hand, here and
    // again after the locale is restored.
    QCoreApplication::sendEvent(form.get(), &change);
    form->Button1->click();
    QLocale::setDefault(original);
    QCoreApplication::sendEvent(form.get(), &change);
    // The caption was written while the Czech locale was in force; changing back does not rewrite
    // a text already shown.
    EXPECT_EQ(form->Label13->caption(), QStringLiteral("1,00"));
}

TEST_F(WindowTest, InitWithCodeZeroOpensTheSession)
{
    FakeLibrary::script().handle = 0x2744;
    form->Button2->click();
    EXPECT_EQ(FakeLibrary::entries(), (std::vector{Entry::Init, Entry::Error}));
    // The handle Init hands out is kept in the program's global, from which later commands pass it
    // on.
    EXPECT_EQ(DeviceHandle, 0x2744u);
    EXPECT_EQ(form->Label15->caption(), QStringLiteral("0 - text 0"));
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(WindowTest, FailingInitTwiceChangesOnlyTheResultLine)
{
    FakeLibrary::script().codes[Entry::Init] = 3;
    form->Label13->setCaption(QStringLiteral("kept"));
    form->Button2->click();
    // The second click reaches the library because a failed Init leaves Button2 enabled. Both
    // attempts are therefore recorded, each with its Error call.
    form->Button2->click();
    EXPECT_EQ(FakeLibrary::entries(),
              (std::vector{Entry::Init, Entry::Error, Entry::Init, Entry::Error}));
    EXPECT_EQ(form->Label15->caption(), QStringLiteral("3 - text 3"));
    EXPECT_EQ(form->Label13->caption(), QStringLiteral("kept"));
    EXPECT_EQ(buttonStates(), closedState());
}

TEST_F(WindowTest, DoneClosesTheSessionWhateverItsCode)
{
    // Both rounds use the same window, so the second also proves that a closed session can be
    // opened again.
    for (uint32_t code : {0u, 9u}) {
        SCOPED_TRACE(code);
        FakeLibrary::script().handle = 0x55;
        openSession();
        form->Label9->setCaption(QStringLiteral("05h"));
        form->Label11->setCaption(QStringLiteral("0 - OK"));
        form->Panel1->setCaption(QStringLiteral("1 2 3 4 "));
        // Set after openSession, because that call resets the fake.
        FakeLibrary::script().codes[Entry::Done] = code;
        form->Button6->click();
        // Stops the test when the record differs, since the lines below index its first two
        // entries.
        ASSERT_EQ(FakeLibrary::entries(), (std::vector{Entry::Done, Entry::Error}));
        EXPECT_EQ(FakeLibrary::calls()[0].handle, 0x55u);
        EXPECT_EQ(FakeLibrary::calls()[1].code, code);
        EXPECT_TRUE(form->Label9->caption().isEmpty());
        EXPECT_TRUE(form->Label11->caption().isEmpty());
        // Done empties the two status labels but leaves the last reply in its panel.
        EXPECT_EQ(form->Panel1->caption(), QStringLiteral("1 2 3 4 "));
        EXPECT_EQ(form->Label15->caption(), QStringLiteral("%1 - text %1").arg(code));
        EXPECT_EQ(buttonStates(), closedState());
    }
}

TEST_F(WindowTest, KonecInTheClosedStateCallsNothing)
{
    // The window has to be visible first, or the check for a hidden window would pass without the
    // click doing anything.
    form->show();
    form->Button8->click();
    EXPECT_TRUE(FakeLibrary::calls().empty());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(WindowTest, KonecClosesAnOpenSessionOnceAndShowsNothing)
{
    FakeLibrary::script().handle = 0x99;
    openSession();
    form->show();
    FakeLibrary::script().codes[Entry::Done] = 7;
    form->Button8->click();
    ASSERT_EQ(FakeLibrary::entries(), std::vector{Entry::Done});
    EXPECT_EQ(FakeLibrary::calls()[0].handle, 0x99u);
    // This is still Init's line. Konec calls Done but asks for no error text, so the code 7
    // appears nowhere.
    EXPECT_EQ(form->Label15->caption(), QStringLiteral("0 - text 0"));
    EXPECT_FALSE(form->isVisible());
}

struct ResultLineCase
{
    const char *name;
    uint32_t code;
    TCellBuffer text;
    QString expected;
};

// A text without a terminating zero: it ends after the buffer's 100 cells.
TCellBuffer filledText()
{
    TCellBuffer cells;
    cells.fill('x');
    return cells;
}

// Cells beyond the given values are zero and so end the text. The list must not be longer than the
// buffer, as the copy does not check.
TCellBuffer cells(std::initializer_list<uint32_t> values)
{
    TCellBuffer buffer{};
    std::copy(values.begin(), values.end(), buffer.begin());
    return buffer;
}

// Lets GoogleTest name the failing row instead of dumping the bytes of the struct.
void PrintTo(const ResultLineCase &row, std::ostream *out)
{
    *out << row.name;
}

class ResultLineTest : public WindowTest, public ::testing::WithParamInterface<ResultLineCase>
{};

TEST_P(ResultLineTest, ShowsCodeAndLibraryText)
{
    const ResultLineCase &row = GetParam();
    FakeLibrary::script().codes[Entry::Init] = row.code;
    // The text is filed under the code Init returns, so the Error call that follows finds it. The
    // result line is written for failing codes too, so no row needs an open session.
    FakeLibrary::script().texts[row.code] = row.text;
    form->Button2->click();
    EXPECT_EQ(form->Label15->caption(), row.expected);
}

// The low byte of a cell decides the character: 0x141 gives 0x41, "A", and 256 gives 0, which ends
// the text. A zero in the very first cell is passed over, so 0, 79, 75, 0, 88 reads "OK" and the
// 88 is never reached. Bytes above 127 are read as Windows-1250. The row names become parts of
// test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Codes, ResultLineTest,
    ::testing::Values(
        ResultLineCase{"zero", 0, FakeLibrary::textCells("OK"), QStringLiteral("0 - OK")},
        ResultLineCase{"allBitsSet", 4294967295u, FakeLibrary::textCells("E"),
                       QStringLiteral("4294967295 - E")},
        ResultLineCase{"emptyText", 12, TCellBuffer{}, QStringLiteral("12 - ")},
        ResultLineCase{"hundredCells", 1, filledText(), QStringLiteral("1 - ") + QString(100, u'x')},
        ResultLineCase{"zeroFirstCell", 1, cells({0, 79, 75, 0, 88}), QStringLiteral("1 - OK")},
        ResultLineCase{"cellOf256EndsTheShownText", 1, cells({65, 256, 66}),
                       QStringLiteral("1 - A")},
        ResultLineCase{"highBitsIgnored", 1, cells({0x141, 0xFFFFFF42}), QStringLiteral("1 - AB")},
        ResultLineCase{"czechLetters", 2,
                       FakeLibrary::textCells("P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2"),
                       QStringLiteral("2 - Příliš žluťoučký kůň")},
        ResultLineCase{"markupShownLiterally", 3, FakeLibrary::textCells("<b>&amp;</b>"),
                       QStringLiteral("3 - <b>&amp;</b>")}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
