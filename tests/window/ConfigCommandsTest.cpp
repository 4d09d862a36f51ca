/*
 * Tests how the window sets and reads back the line parameters, with FakeLibrary in the library's
 * place. Button3 reads Edit1 to Edit3 into variables and passes them on, and Button4 writes the
 * variables into the edits after asking the library. The tests script the library's answers,
 * click, and compare the recorded calls with what the labels and edits show. Recorded calls begin
 * with the command under test, as those of openSession are no longer in the list.
 */
#include "WindowFixture.h"

namespace {

using FakeLibrary::Entry;
using FakeLibrary::LineParameters;

const QString InputError = QStringLiteral("Chybné zadání parametrů");

TEST_F(WindowTest, SetConfigPassesExactlyTheTypedValues)
{
    // Set before openSession, because the session takes its handle when it opens and later calls
    // must carry it.
    FakeLibrary::script().handle = 0x31;
    openSession();
    // A leading space is accepted, $ marks hexadecimal ($FFFF is 65535), and -1 is kept as the
    // unsigned 4294967295.
    form->Edit1->setText(QStringLiteral(" 19200"));
    form->Edit2->setText(QStringLiteral("$FFFF"));
    form->Edit3->setText(QStringLiteral("-1"));
    form->Button3->click();
    // The Error call fetches the text that Label15 shows after the code.
    ASSERT_EQ(FakeLibrary::entries(), (std::vector{Entry::SetConfig, Entry::Error}));
    const FakeLibrary::Call &call = FakeLibrary::calls()[0];
    EXPECT_EQ(call.handle, 0x31u);
    EXPECT_EQ(call.parameters, (LineParameters{19200, 65535, 4294967295u}));
    EXPECT_EQ(form->Label15->caption(), QStringLiteral("0 - text 0"));
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(WindowTest, SetConfigShowsTheLibrarysCode)
{
    openSession();
    FakeLibrary::script().codes[Entry::SetConfig] = 11;
    form->Button3->click();
    EXPECT_EQ(form->Label15->caption(), QStringLiteral("11 - text 11"));
}

TEST_F(WindowTest, InputErrorStopsBeforeTheLibraryButKeepsEarlierFields)
{
    openSession();
    // A mark that must survive, showing that the input error leaves this label alone.
    form->Label13->setCaption(QStringLiteral("1.00"));
    form->Edit1->setText(QStringLiteral("4800"));
    form->Edit2->setText(QStringLiteral("abc"));
    form->Button3->click();
    EXPECT_TRUE(FakeLibrary::calls().empty());
    // Each field is stored as soon as it is read: 4800 is already in Baud when "abc" stops the
    // reading, and Timeout keeps its 0.
    EXPECT_EQ(Baud, 4800u);
    EXPECT_EQ(Timeout, 0u);
    EXPECT_EQ(form->Label15->caption(), InputError);
    EXPECT_EQ(form->Label13->caption(), QStringLiteral("1.00"));
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("abc"));
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(WindowTest, AnyUnreadableFieldIsAnInputError)
{
    openSession();
    // Among these are a trailing space, a leading tab, a number one above the signed 32-bit
    // maximum, nine hexadecimal digits, full-width digits and a character outside the 16-bit
    // range.
    for (const QString &timeout : {QStringLiteral("15 "), QStringLiteral("\t15"), QString(),
                                   QStringLiteral("2147483648"), QStringLiteral("$123456789"),
                                   QStringLiteral("１５"), QStringLiteral("1\U0001F600")}) {
        SCOPED_TRACE(timeout.toStdString());
        // Cleared in each round, so that the message of the round before cannot pass for this
        // one's.
        form->Label15->setCaption(QString());
        form->Edit2->setText(timeout);
        form->Button3->click();
        EXPECT_EQ(form->Label15->caption(), InputError);
    }
    EXPECT_TRUE(FakeLibrary::calls().empty());
}

TEST_F(WindowTest, GetConfigShowsWhatTheLibraryReturned)
{
    FakeLibrary::script().handle = 0x42;
    openSession();
    // The middle value would show as -1 if it were treated as signed.
    FakeLibrary::script().configuration = LineParameters{115200, 4294967295u, 0};
    form->Button4->click();
    ASSERT_EQ(FakeLibrary::entries(), (std::vector{Entry::GetConfig, Entry::Error}));
    EXPECT_EQ(FakeLibrary::calls()[0].handle, 0x42u);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("115200"));
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("4294967295"));
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Label15->caption(), QStringLiteral("0 - text 0"));
}

// The click on Button3 leaves 2400, 32 (from "x20") and 3 in the variables. GetConfig then fails
// and supplies no configuration, so Button4 shows those values again: "typed" gives way to 2400
// and "x20" to 32.
TEST_F(WindowTest, FailedGetConfigShowsWhatTheVariablesHold)
{
    openSession();
    form->Edit1->setText(QStringLiteral("2400"));
    form->Edit2->setText(QStringLiteral("x20"));
    form->Edit3->setText(QStringLiteral("3"));
    form->Button3->click();
    FakeLibrary::script().codes[Entry::GetConfig] = 21;
    FakeLibrary::script().configuration.reset();
    form->Edit1->setText(QStringLiteral("typed"));
    form->Button4->click();
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("2400"));
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("32"));
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("3"));
    EXPECT_EQ(form->Label15->caption(), QStringLiteral("21 - text 21"));
}

} // namespace
