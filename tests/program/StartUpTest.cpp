/*
 * Runs the two steps of starting the program, the answer given on the command line and the start
 * of the window, and checks their exit codes. The scripted library keeps its calls in shared
 * state, so it is reset before a test that counts them. Timers answer the error box and close a
 * form that appears, since runWindow blocks meanwhile.
 */
#include "ErrorBoxWatcher.h"
#include "ScriptedLibrary.h"
#include "StartUp.h"
#include "Unit1.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Closes every test window as soon as one is shown, so that a start that
// should have been stopped ends the test instead of running for good.
class WindowCloser
{
public:
    WindowCloser()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                // The cast picks out the form, so an open error box is left to ErrorBoxWatcher,
                // which has to count it.
                if (qobject_cast<TForm1 *>(window) && window->isVisible())
                    window->close();
            }
        });
        m_poll.start(10);
    }

private:
    QTimer m_poll;
};

TEST(StartUp, RecordFileThatCannotBeOpenedStopsTheStartBeforeAnyLibraryCall)
{
    ScriptedLibrary::reset();
    QTemporaryDir folder;
    CommandLineRequest request;
    request.recordPath = folder.filePath(QStringLiteral("chybí/záznam.csv"));
    ErrorBoxWatcher watcher;
    WindowCloser closer;
    testing::internal::CaptureStderr();
    const int exitCode = runWindow(request);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 2);
    EXPECT_EQ(watcher.shown, 1);
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
}

TEST(StartUp, CommandLineAnswersWithoutTheWindowOnlyWhenItPrintsOrRefuses)
{
    CommandLineRequest request;
    // No value means that the window should be started; a value is the exit code to end with, 0
    // after printing and 2 after refusing.
    EXPECT_EQ(answerWithoutTheWindow(request), std::nullopt);
    request.action = CommandLineRequest::Action::Print;
    testing::internal::CaptureStdout();
    EXPECT_EQ(answerWithoutTheWindow(request), 0);
    testing::internal::GetCapturedStdout();
    request.action = CommandLineRequest::Action::Refuse;
    testing::internal::CaptureStderr();
    EXPECT_EQ(answerWithoutTheWindow(request), 2);
    testing::internal::GetCapturedStderr();
}

} // namespace
