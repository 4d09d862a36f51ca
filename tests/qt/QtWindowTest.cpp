// What the Qt window adds to the form: clicks and ticks delivered by Qt, the
// locale's decimal separator, closing, and the error box.

#include "ErrorBoxWatcher.h"
#include "ReplyRenderings.h"
#include "StoredLayout.h"
#include "TrafficRecord.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace {

using ScriptedLibrary::Entry;

// The clicks leave one list of calls in order, so a button connected to another's handler changes
// the list.
TEST_F(WindowTest, EveryButtonReachesItsHandler)
{
    // The edit starts with 9600, so 4800 can get there only from this scripted configuration.
    ScriptedLibrary::script().configuration = ScriptedLibrary::LineParameters{4800, 20, 1};
    form->button(Control::Button1)->click();
    form->button(Control::Button2)->click();
    form->button(Control::Button3)->click();
    form->button(Control::Button4)->click();
    form->button(Control::Button5)->click();
    form->button(Control::Button6)->click();
    EXPECT_EQ(ScriptedLibrary::entries(),
              (std::vector{Entry::Version, Entry::Error, Entry::Init, Entry::Error,
                           Entry::SetConfig, Entry::Error, Entry::GetConfig, Entry::Error,
                           Entry::Send, Entry::Error, Entry::Error, Entry::Done, Entry::Error}));
    EXPECT_EQ(form->edit(Control::Edit1)->text(), QStringLiteral("4800")) << "GetConfig wrote into the edit";
    EXPECT_EQ(buttonStates(), closedState());
}

// Keys go where a user's keys go: to the widget that has the focus.
void pressKeyOnFocusedWidget(Qt::Key key, bool autoRepeat = false)
{
    QWidget *focused = QApplication::focusWidget();
    // A fatal assertion returns from this helper alone; the calling test goes on unless it checks
    // for the failure itself.
    ASSERT_NE(focused, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    // sendEvent delivers before it returns, so the caller can look at the library calls at once,
    // and the events may live on the stack.
    QCoreApplication::sendEvent(focused, &press);
    QCoreApplication::sendEvent(focused, &release);
}

// Brings the window to the front and gives the control the focus. The callers wrap it in
// ASSERT_NO_FATAL_FAILURE, because without the focus the keys would go elsewhere and a test that
// expects no calls would pass for the wrong reason.
void focus(TForm1 &form, QWidget *control)
{
    form.show();
    QApplication::setActiveWindow(&form);
    // QApplication::focusWidget reports a widget of the active window, so activation has to be
    // waited for before the focus is set.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    control->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), control);
}

TEST_F(WindowTest, EnterOnAFocusedButtonClicksItOnce)
{
    openSession();
    ASSERT_NO_FATAL_FAILURE(focus(*form, form->button(Control::Button4)));
    // Qt::Key_Return is the main key and Qt::Key_Enter the one on the keypad; both must click.
    for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        ScriptedLibrary::clearCalls();
        pressKeyOnFocusedWidget(enter);
        EXPECT_EQ(ScriptedLibrary::entries(), (std::vector{Entry::GetConfig, Entry::Error}));
    }
    ScriptedLibrary::clearCalls();
    // The auto-repeat flag marks the events as those of a key being held down.
    pressKeyOnFocusedWidget(Qt::Key_Return, true);
    EXPECT_TRUE(ScriptedLibrary::entries().empty()) << "a held-down Enter clicks only once";
    for (QPushButton *button : form->findChildren<QPushButton *>())
        EXPECT_FALSE(button->isDefault()) << button->objectName();
}

// The session is open, so a click by mistake would show as a library call or as changed button
// states.
TEST_F(WindowTest, EnterInAnEditClicksNothing)
{
    openSession();
    ASSERT_NO_FATAL_FAILURE(focus(*form, form->edit(Control::Edit4)));
    pressKeyOnFocusedWidget(Qt::Key_Return);
    pressKeyOnFocusedWidget(Qt::Key_Enter);
    EXPECT_TRUE(ScriptedLibrary::entries().empty());
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(WindowTest, DecimalSeparatorFollowsTheLocaleWhenItChanges)
{
    openSession();
    // The low byte comes first: 57 + 48 * 256 = 12345, which the panel shows as 123,45.
    ScriptedLibrary::script().reply = TCellBuffer{57, 48, 0, 2};
    const QLocale original;
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    QEvent change(QEvent::LocaleChange);
    // QLocale::setDefault tells no widget about the change, so the event that makes the form read
    // the separator again is sent by hand.
    QCoreApplication::sendEvent(form.get(), &change);
    form->button(Control::Button1)->click();
    form->button(Control::Button5)->click();
    // The default locale belongs to the whole process, so it is put back before the checks. The
    // captions written under the Czech locale keep their comma through the second event; the next
    // send is what writes a point.
    QLocale::setDefault(original);
    QCoreApplication::sendEvent(form.get(), &change);
    EXPECT_EQ(form->label(Control::Label13)->caption(), QStringLiteral("1,00"));
    EXPECT_EQ(form->panel(Control::Panel3)->caption(), QStringLiteral("123,45"));
    form->button(Control::Button5)->click();
    EXPECT_EQ(form->panel(Control::Panel3)->caption(), QStringLiteral("123.45"));
}

// The labels are looked for by name among the window's widgets, not through
// the window's array, which reads back whatever it was given to write into.
TEST_F(WindowTest, SendShowsTheStatusRegisterInLabel9BesideItsCaption)
{
    openSession();
    ScriptedLibrary::script().statusRegister = 0x1A3;
    ScriptedLibrary::script().rxStatus = 0;
    form->button(Control::Button5)->click();
    const auto *label9 =
        form->findChild<CaptionLabel *>(QStringLiteral("Label9"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(label9, nullptr);
    const Place &place = storedControl(Control::Label9).place;
    EXPECT_EQ(label9->pos(), QPoint(place.left, place.top));
    const QString statusRegister = QString::fromStdString(statusRegisterText(0x1A3));
    EXPECT_EQ(label9->caption(), statusRegister);
    const auto *label11 =
        form->findChild<CaptionLabel *>(QStringLiteral("Label11"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(label11, nullptr);
    // The status must land in one label; an array entry mixed up between the two would show here.
    EXPECT_NE(label11->caption(), statusRegister);
}

TEST_F(WindowTest, TimerTicksEveryHundredMillisecondsAndSends)
{
    startRepeating();
    EXPECT_EQ(buttonStates(), repeatingState());
    EXPECT_EQ(form->Timer1->interval(), 100);
    EXPECT_EQ(form->Timer1->timerType(), Qt::PreciseTimer);
    ScriptedLibrary::script().reply = TCellBuffer{1, 2, 3, 4};
    // Six entries need more than one tick, as a send leaves two, Send and Error. The wait runs the
    // event loop, which delivers the ticks.
    QTRY_VERIFY_WITH_TIMEOUT(ScriptedLibrary::entries().size() >= 6, 5000);
    form->button(Control::Button7)->click();
    // The reply bytes 1, 2, 3, 4 are shown with the last one first, as 04030201h.
    EXPECT_EQ(form->panel(Control::Panel2)->caption(), QStringLiteral("04030201h"));
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(WindowTest, KonecWhileRepeatingClosesTheWindowAndStopsTheTimer)
{
    ScriptedLibrary::script().handle = 0x77;
    startRepeating();
    form->show();
    form->button(Control::Button8)->click();
    // The list is compared whole: neither a tick nor an Error call may follow Done, unlike the
    // Done in the test of the buttons.
    EXPECT_EQ(ScriptedLibrary::entries(), std::vector{Entry::Done});
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(WindowTest, ClosingTheWindowCallsNoLibraryAndStopsTheRepeat)
{
    startRepeating();
    form->show();
    // The qualified name calls QWidget's own close, the way to close the window without its
    // button.
    EXPECT_TRUE(form->QWidget::close());
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(WindowTest, FailureShowsTheStandardErrorBoxTitledWithTheProgramsName)
{
    openSession();
    form->show();
    // The exception is thrown inside the library call, and the text holds a tag and diacritics to
    // show that the box passes both on as they are.
    ScriptedLibrary::script().duringSend = [] { throw std::runtime_error("linka přerušena <b>"); };
    // The watcher must be running before the click, because the click does not return until the
    // box is closed.
    ErrorBoxWatcher watcher;
    form->button(Control::Button5)->click();
    EXPECT_EQ(watcher.shown, 1);
    EXPECT_EQ(watcher.title, QCoreApplication::applicationName());
    EXPECT_EQ(watcher.text, QStringLiteral("linka přerušena <b>"));
    EXPECT_EQ(watcher.format, Qt::PlainText);
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(WindowTest, WaitCursorIsShownWhileASendBlocksAndRestoredAfter)
{
    openSession();
    // Stays empty if no override cursor is set during the call, and an empty optional does not
    // equal Qt::WaitCursor.
    std::optional<Qt::CursorShape> duringTheCall;
    ScriptedLibrary::script().sendDuration = std::chrono::milliseconds(20);
    ScriptedLibrary::script().duringSend = [&duringTheCall] {
        if (const QCursor *cursor = QGuiApplication::overrideCursor())
            duringTheCall = cursor->shape();
    };
    form->button(Control::Button5)->click();
    EXPECT_EQ(duringTheCall, Qt::WaitCursor);
    // A null override cursor means that the one set for the send was taken off again, with none
    // left on the stack.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Every send fails while the box is open: the ticks go on exchanging behind
// it, and their failures do not stack a box on the box.
TEST_F(WindowTest, RepeatGoesOnBehindTheErrorBox)
{
    startRepeating();
    form->show();
    bool failing = true;
    ScriptedLibrary::script().duringSend = [&failing] {
        if (failing)
            throw std::runtime_error("linka přerušena");
    };
    // Counts the sends alone, leaving out the Error calls recorded between them.
    const auto sends = [] {
        const std::vector<Entry> entries = ScriptedLibrary::entries();
        return std::count(entries.begin(), entries.end(), Entry::Send);
    };
    ErrorBoxWatcher watcher;
    long sendsBehindTheBox = 0;
    // Ticks stuck behind the box would leave it open for good; it is closed
    // anyway in the end, so that the test fails rather than hangs.
    const QDeadlineTimer givingUp(10000);
    watcher.closeWhen = [&] {
        // The first send failed and opened the box, so it is taken off: with 5 sends made, 4 went
        // on behind the box.
        sendsBehindTheBox = sends() - 1;
        // The failures stop in the same step that lets the box close. If they went on, the next
        // tick would open a second box and the count of one would not hold.
        failing = sendsBehindTheBox < 4;
        return !failing || givingUp.hasExpired();
    };
    // Waiting for 8 sends takes the test past the closing of the box, to show that the repeat
    // continues afterwards as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.closed == 1 && sends() >= 8; }, 10000))
        << sends() << " sends, " << watcher.closed << " boxes closed";
    form->button(Control::Button7)->click();
    EXPECT_GE(sendsBehindTheBox, 4);
    EXPECT_EQ(watcher.shown, 1);
}

TEST(QtWindowRecord, KeepsTheWindowsCommandsInTheFile)
{
    ScriptedLibrary::reset();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("záznam.csv"));
    TrafficRecord::Opened opened =
        TrafficRecord::open(std::filesystem::path(QFile::encodeName(path).toStdString()));
    ASSERT_NE(opened.record, nullptr) << opened.failure;
    {
        // The form is given a plain pointer to the record, so it lives in an inner block and is
        // gone before the record is.
        TForm1 form(opened.record.get());
        form.button(Control::Button1)->click();
        form.button(Control::Button2)->click();
        EXPECT_EQ(form.label(Control::Label13)->caption(), QStringLiteral("1.00")) << "the window is the same";
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The record object still exists while the file is read, so its rows must have reached the
    // file by now. Splitting after the final line break gives an empty last part: three lines make
    // four parts.
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 4) << "header, Version, Init and the end of the last line";
    // The three bytes before "time" are the UTF-8 byte order mark.
    EXPECT_TRUE(lines[0].startsWith("\xEF\xBB\xBFtime,command,trigger,"));
    EXPECT_TRUE(lines[1].contains(",Version,click,"));
    EXPECT_TRUE(lines[2].contains(",Init,click,"));
}

} // namespace
