/*
 * Tests sending a message and showing its reply, once by Button5 and repeatedly by Timer1, which
 * Button7 switches on and off. An exchange reads Edit4 to Edit11 into TxMessage, calls Send, then
 * asks for two texts, one for the return code and one for the receive status. FakeLibrary plays
 * the other side: its script sets the reply, the codes or a failure, and its call list shows what
 * was sent. The repeat tests let real time pass in the event loop, so they check for a least
 * number of sends and not an exact one.
 */
#include "WindowFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <stdexcept>

namespace {

using FakeLibrary::Entry;

const QString InputError = QStringLiteral("Chybné zadání parametrů");

// Fills the cells from the front and leaves the rest 0, so comparing with a sent buffer also
// checks the cells after the listed ones. The list must not be longer than the buffer, as the copy
// does not check.
TCellBuffer replyCells(std::initializer_list<uint32_t> values)
{
    TCellBuffer buffer{};
    std::copy(values.begin(), values.end(), buffer.begin());
    return buffer;
}

// Copies just the Send calls, in order, so that tests can count exchanges without the Error calls
// between them.
std::vector<FakeLibrary::Call> sends()
{
    std::vector<FakeLibrary::Call> result;
    for (const FakeLibrary::Call &call : FakeLibrary::calls())
        if (call.entry == Entry::Send)
            result.push_back(call);
    return result;
}

TEST_F(WindowTest, SendWithTheDefaultsSendsOneMessageOfHundredCells)
{
    FakeLibrary::script().handle = 0x2744;
    openSession();
    form->Button5->click();
    // The first Error call is for the return code, the second for the receive status.
    ASSERT_EQ(FakeLibrary::entries(), (std::vector{Entry::Send, Entry::Error, Entry::Error}));
    const FakeLibrary::Call &send = FakeLibrary::calls()[0];
    EXPECT_EQ(send.handle, 0x2744u);
    EXPECT_EQ(send.tx, replyCells({1, 200, 0, 0, 0, 0, 0, 0}));
}

TEST_F(WindowTest, ReplyShowsInAllFourRenderings)
{
    openSession();
    FakeLibrary::script().reply = replyCells({57, 48, 0, 2});
    FakeLibrary::script().statusRegister = 0x1A3;
    FakeLibrary::script().rxStatus = 0;
    // F8 and E1 are ř and á in Windows-1250. The literal is split because the d after \xE1 would
    // be read as another hexadecimal digit.
    FakeLibrary::script().texts[0] = FakeLibrary::textCells("V po\xF8\xE1" "dku");
    form->Button5->click();
    EXPECT_EQ(form->Label15->caption(), QStringLiteral("0 - V pořádku"));
    EXPECT_EQ(form->Panel1->caption(), QStringLiteral("57 48 0 2 "));
    // The low bytes run from the last cell to the first: 2, 0, 48, 57 give 02 00 30 39.
    EXPECT_EQ(form->Panel2->caption(), QStringLiteral("02003039h"));
    // The first two cells form 3039h, which is 12345, and the 2 in the last cell puts two digits
    // after the point.
    EXPECT_EQ(form->Panel3->caption(), QStringLiteral("123.45"));
    // 57 and 48 are the characters 9 and 0; the text ends at the zero cell.
    EXPECT_EQ(form->Panel4->caption(), QStringLiteral("90"));
    EXPECT_EQ(form->Label9->caption(), QStringLiteral("1A3h"));
    EXPECT_EQ(form->Label11->caption(), QStringLiteral("0 - V pořádku"));
}

TEST_F(WindowTest, ReceiveStatusGetsItsOwnLineAndLeavesTheReturnCode)
{
    openSession();
    FakeLibrary::script().codes[Entry::Send] = 30;
    FakeLibrary::script().rxStatus = 4294967295u;
    form->Button5->click();
    ASSERT_EQ(FakeLibrary::calls().size(), 3u);
    // The two lookups must not be mixed up: 30 is what Send returned, and 4294967295 is the
    // receive status. Looking up the second leaves ReturnCode at 30.
    EXPECT_EQ(FakeLibrary::calls()[1].code, 30u);
    EXPECT_EQ(FakeLibrary::calls()[2].code, 4294967295u);
    EXPECT_EQ(ReturnCode, 30u);
    EXPECT_EQ(form->Label15->caption(), QStringLiteral("30 - text 30"));
    EXPECT_EQ(form->Label11->caption(), QStringLiteral("4294967295 - text 4294967295"));
}

TEST_F(WindowTest, FailedSendStillShowsWhatTheBuffersHold)
{
    openSession();
    FakeLibrary::script().reply = replyCells({79, 75, 33, 32});
    FakeLibrary::script().statusRegister = 5;
    form->Button5->click();
    FakeLibrary::script().codes[Entry::Send] = 40;
    // With no reply and no status scripted, the second Send writes neither, so the window can only
    // show what the first one left.
    FakeLibrary::script().reply.reset();
    FakeLibrary::script().statusRegister.reset();
    // Emptied so that the text checked below must come from the second click.
    form->Panel1->setCaption(QString());
    form->Button5->click();
    EXPECT_EQ(form->Label15->caption(), QStringLiteral("40 - text 40"));
    EXPECT_EQ(form->Panel1->caption(), QStringLiteral("79 75 33 32 "));
    EXPECT_EQ(form->Panel4->caption(), QStringLiteral("OK! "));
    // The register shows at least two hexadecimal digits: 5 becomes 05, while 1A3 above keeps its
    // three.
    EXPECT_EQ(form->Label9->caption(), QStringLiteral("05h"));
}

TEST_F(WindowTest, MessageFieldsAreReadInOrderAndStoredAsRead)
{
    openSession();
    // The three hexadecimal prefixes give 255, 16 and 31. The last two fields are the ends of the
    // signed 32-bit range, and negative values are stored as their unsigned bit pattern, so
    // -2147483648 becomes 2147483648.
    const QString fields[] = {"$FF", "x10", "0X1f", "-1", "7", "007", " 2147483647", "-2147483648"};
    QLineEdit *edits[] = {form->Edit4, form->Edit5, form->Edit6, form->Edit7,
                          form->Edit8, form->Edit9, form->Edit10, form->Edit11};
    for (std::size_t i = 0; i < 8; ++i)
        edits[i]->setText(fields[i]);
    form->Button5->click();
    ASSERT_EQ(sends().size(), 1u);
    EXPECT_EQ(sends()[0].tx,
              replyCells({255, 16, 31, 4294967295u, 7, 7, 2147483647, 2147483648u}));

    // Edit9 is the sixth field and so belongs to TxMessage[5]. Edit4 and Edit8 come before it, at
    // 0 and 4, and take their new values, while TxMessage[5] keeps the 7 of the first send.
    form->Edit9->setText(QStringLiteral("1 2"));
    form->Edit4->setText(QStringLiteral("3"));
    form->Edit8->setText(QStringLiteral("9"));
    // Drops the first send from the call list, so that the empty list below speaks for the second
    // click alone.
    FakeLibrary::reset();
    form->Button5->click();
    EXPECT_TRUE(FakeLibrary::calls().empty());
    EXPECT_EQ(form->Label15->caption(), InputError);
    EXPECT_EQ(TxMessage[0], 3u) << "fields before the faulty one are stored";
    EXPECT_EQ(TxMessage[4], 9u);
    EXPECT_EQ(TxMessage[5], 7u) << "the faulty field keeps its variable";
}

TEST_F(WindowTest, RepeatSwitchEntersAndLeavesTheRepeatingState)
{
    openSession();
    form->Button7->click();
    EXPECT_EQ(buttonStates(), repeatingState());
    EXPECT_EQ(form->Timer1->interval(), 100);
    EXPECT_EQ(form->Timer1->timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(FakeLibrary::calls().empty()) << "the first send comes with the first tick";
    form->Button7->click();
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(WindowTest, RepeatSendsAtEveryTick)
{
    startRepeating();
    FakeLibrary::script().reply = replyCells({1, 2, 3, 4});
    // At one tick every 100 ms there is time for about three sends; asking for two leaves room for
    // a slow machine.
    QTest::qWait(350);
    form->Button7->click();
    EXPECT_GE(sends().size(), 2u);
    EXPECT_EQ(form->Panel2->caption(), QStringLiteral("04030201h"));
}

TEST_F(WindowTest, InputErrorWhileRepeatingSendsNothingUntilMended)
{
    startRepeating();
    // The error stops each tick's exchange before Send but not the timer, so mending the field is
    // enough for sending to resume.
    form->Edit9->clear();
    QTest::qWait(250);
    EXPECT_TRUE(sends().empty());
    EXPECT_EQ(form->Label15->caption(), InputError);
    EXPECT_EQ(buttonStates(), repeatingState());
    form->Edit9->setText(QStringLiteral("5"));
    QTest::qWait(250);
    ASSERT_FALSE(sends().empty());
    EXPECT_EQ(sends().back().tx[5], 5u);
}

TEST_F(WindowTest, KonecWhileRepeatingClosesTheSessionOnceAndStopsSending)
{
    FakeLibrary::script().handle = 0x77;
    startRepeating();
    form->show();
    form->Button8->click();
    // Long enough for two more ticks. Just one Done in the list shows both that the session closed
    // once and that no tick sent anything after it.
    QTest::qWait(250);
    ASSERT_EQ(FakeLibrary::entries(), std::vector{Entry::Done});
    EXPECT_EQ(FakeLibrary::calls()[0].handle, 0x77u);
    EXPECT_FALSE(form->Timer1->isActive());
}

// The error box is modal; answer it as a person would, and note what it said.
class ErrorBoxWatcher
{
public:
    // Must exist before the click that fails, because that click does not return until the box is
    // closed. The timer still fires meanwhile, as the open box keeps events running. The lambda's
    // this stays valid because m_poll is a member and its connection ends with it.
    ErrorBoxWatcher()
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answerOpenBox(); });
        m_poll.start();
    }

    QString title;
    QString text;
    int shown = 0;

private:
    void answerOpenBox()
    {
        // No modal widget, or one of another kind, gives null here, and the next poll looks again.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            // Counts boxes and not polls, as each box is accepted as soon as it is seen.
            ++shown;
            box->accept();
        }
    }

    QTimer m_poll;
};

TEST_F(WindowTest, FailureInAnExchangeShowsTheErrorBoxAndTheWindowGoesOn)
{
    openSession();
    form->show();
    // Thrown from inside Send, so the two Error calls that normally follow are not made.
    FakeLibrary::script().duringSend = [] { throw std::runtime_error("line broke"); };
    ErrorBoxWatcher watcher;
    form->Button5->click();
    EXPECT_EQ(watcher.shown, 1);
    EXPECT_EQ(watcher.title, QCoreApplication::applicationName());
    EXPECT_EQ(watcher.text, QStringLiteral("line broke"));
    EXPECT_EQ(FakeLibrary::entries(), std::vector{Entry::Send}) << "the exchange ended there";
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(WindowTest, FailureWhileRepeatingDoesNotStopTheRepeat)
{
    startRepeating();
    form->show();
    int failures = 1;
    // Only the first send throws: failures is 1 then and 0 or less afterwards. It is captured by
    // reference, so the repeat has to be stopped before the test returns.
    FakeLibrary::script().duringSend = [&failures] {
        if (failures-- > 0)
            throw std::runtime_error("once");
    };
    ErrorBoxWatcher watcher;
    QTest::qWait(350);
    form->Button7->click();
    EXPECT_EQ(watcher.shown, 1);
    // The failed send is recorded too, so two means that at least one more followed it.
    EXPECT_GE(sends().size(), 2u);
}

} // namespace
