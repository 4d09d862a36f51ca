// Whatever the library hands back, the window shows it and goes on.

#include "WindowFixture.h"

#include <QTest>

namespace {

using FakeLibrary::Entry;

constexpr uint32_t AllBits = 0xFFFFFFFFu;

// Fills the whole buffer, so no cell is zero and a text made from it ends only where the buffer
// does.
TCellBuffer everyCell(uint32_t value)
{
    TCellBuffer cells;
    cells.fill(value);
    return cells;
}

TEST_F(WindowTest, OutValuesWithAllBitsSetAreShownUnsigned)
{
    FakeLibrary::script().version = AllBits;
    FakeLibrary::script().handle = AllBits;
    FakeLibrary::script().codes[Entry::Init] = 0;
    form->Button1->click();
    // The version counts hundredths: 4294967295 / 100 is 42949672.95, which at four significant
    // digits reads 4.295E7. A signed reading would have given -0.01.
    EXPECT_EQ(form->Label13->caption(), QStringLiteral("4.295E7"));
    form->Button2->click();
    FakeLibrary::script().configuration = FakeLibrary::LineParameters{AllBits, AllBits, AllBits};
    form->Button4->click();
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("4294967295"));
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("4294967295"));
    // Drops the calls recorded so far, so the count below covers the Send click alone. The handle
    // was stored in the program by Init and outlives this reset.
    FakeLibrary::reset();
    form->Button5->click();
    ASSERT_EQ(FakeLibrary::calls().size(), 3u);
    EXPECT_EQ(FakeLibrary::calls()[0].handle, AllBits);
}

TEST_F(WindowTest, ReplyWithAllBitsSetIsRenderedFromItsLowBytes)
{
    openSession();
    FakeLibrary::script().reply = everyCell(AllBits);
    FakeLibrary::script().statusRegister = AllBits;
    FakeLibrary::script().rxStatus = AllBits;
    FakeLibrary::script().codes[Entry::Send] = AllBits;
    // The low byte of 0x1FF is 0xFF, which Windows-1250 shows as a dot above. Send's code and the
    // receive status are the same number, so both labels look up this one text.
    FakeLibrary::script().texts[AllBits] = everyCell(0x1FF);
    form->Button5->click();
    EXPECT_EQ(form->Panel1->caption(),
              QStringLiteral("4294967295 4294967295 4294967295 4294967295 "));
    // Four cells of eight hex digits give 32 digits, so this panel shows whole cells, not just
    // their low bytes.
    EXPECT_EQ(form->Panel2->caption(), QString(32, u'F') + QStringLiteral("h"));
    // To within rounding this is -8388607E-127, where 8388607 is 2^23 - 1.
    EXPECT_EQ(form->Panel3->caption(), QStringLiteral("-8.38860699999999E-121"));
    EXPECT_EQ(form->Panel4->caption(), QString(4, u'˙'));
    EXPECT_EQ(form->Label9->caption(), QStringLiteral("FFFFFFFFh"));
    EXPECT_EQ(form->Label15->caption(), QStringLiteral("4294967295 - ") + QString(100, u'˙'));
    EXPECT_EQ(form->Label11->caption(), form->Label15->caption());
}

TEST_F(WindowTest, TextsWithControlCharactersAreShownAsTheyCame)
{
    FakeLibrary::script().texts[0] = FakeLibrary::textCells("line\r\nnext\ttab &x");
    form->Button1->click();
    EXPECT_EQ(form->Label15->caption(), QStringLiteral("0 - line\r\nnext\ttab &x"));
}

TEST_F(WindowTest, SlowSendsWhileRepeatingLeaveNoBacklog)
{
    startRepeating();
    // With 250 ms per send, ticks fall due while a send still blocks the event loop.
    FakeLibrary::script().sendDuration = std::chrono::milliseconds(250);
    QTest::qWait(900);
    form->Button7->click();
    const std::size_t sendsWhileRepeating = FakeLibrary::calls().size();
    // Longer than one send, so a tick left over from the repeat would have time to run and raise
    // the count.
    QTest::qWait(300);
    EXPECT_GT(sendsWhileRepeating, 0u);
    EXPECT_EQ(FakeLibrary::calls().size(), sendsWhileRepeating)
        << "no tick was kept back to run after the repeat stopped";
    EXPECT_EQ(buttonStates(), openState());
}

} // namespace
