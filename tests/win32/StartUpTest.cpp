/*
 * Each test hands runWindow a request that must end before the window opens: a record file that
 * cannot be opened, a bad command line, and a question answered in a box. runWindow blocks while
 * its box is open, so the watcher that presses OK and the closer that ends an unwanted window are
 * both set up first. Their timers run in whatever message loop runWindow enters. An exit code of 2
 * marks a stopped start and 0 an answered question.
 */
#include "ErrorBoxWatcher.h"
#include "ScriptedLibrary.h"
#include "WindowIdentity.h"
#include "WindowsStartUp.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Closes the test window as soon as there is one, so that a start that
// should have been stopped ends the test instead of running for good.
class WindowCloser
{
public:
    WindowCloser() : m_timer(SetTimer(nullptr, 0, 10, &WindowCloser::closeWindow)) {}
    ~WindowCloser() { KillTimer(nullptr, m_timer); }
    WindowCloser(const WindowCloser &) = delete;
    WindowCloser &operator=(const WindowCloser &) = delete;

private:
    static void CALLBACK closeWindow(HWND, UINT, UINT_PTR, DWORD)
    {
        // A window can be destroyed only by the thread that made it. The timer's callback runs on
        // the test's own thread, as runWindow does.
        if (const HWND window = FindWindowW(WindowClassName, nullptr))
            DestroyWindow(window);
    }

    UINT_PTR m_timer;
};

TEST(WindowsStartUp, RecordFileThatCannotBeOpenedStopsTheStartBeforeAnyLibraryCall)
{
    ScriptedLibrary::reset();
    WindowsCommandLine request;
    // The folder is never created, so opening the file fails whatever rights the user has.
    request.recordPath =
        (std::filesystem::temp_directory_path() / L"morv2744 chybí" / L"záznam.csv").wstring();
    ErrorBoxWatcher watcher;
    WindowCloser closer;
    testing::internal::CaptureStderr();
    const int exitCode = runWindow(GetModuleHandleW(nullptr), request, SW_HIDE);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 2);
    EXPECT_EQ(watcher.shown, 1);
    // The failure goes to the error stream as well as into the box, and names the file in UTF-8.
    EXPECT_NE(error.find("záznam.csv"), std::string::npos) << error;
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
}

TEST(WindowsStartUp, CommandLineThatCannotBeFollowedStopsTheStart)
{
    ScriptedLibrary::reset();
    WindowsCommandLine request;
    request.problem = L"Unknown option or argument '/?'.\n\nUsage: morv2744-test.exe [options]";
    ErrorBoxWatcher watcher;
    WindowCloser closer;
    testing::internal::CaptureStderr();
    const int exitCode = runWindow(GetModuleHandleW(nullptr), request, SW_HIDE);
    // Ends the capture begun above; the text itself is checked in the box.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 2);
    EXPECT_EQ(watcher.text, L"Unknown option or argument '/?'.\n\nUsage: morv2744-test.exe [options]");
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
}

TEST(WindowsStartUp, VersionAskedForIsAnsweredInABoxWithoutTheWindow)
{
    ScriptedLibrary::reset();
    WindowsCommandLine request;
    request.answer = L"morv2744-test 1.0\n";
    ErrorBoxWatcher watcher;
    WindowCloser closer;
    testing::internal::CaptureStdout();
    const int exitCode = runWindow(GetModuleHandleW(nullptr), request, SW_HIDE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "morv2744-test 1.0\n");
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(watcher.shown, 1);
    // The box gets the same text as the output stream, closing line break included.
    EXPECT_EQ(watcher.text, L"morv2744-test 1.0\n");
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
}

} // namespace
