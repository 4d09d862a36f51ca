#include "WindowsStartUp.h"

#include "ErrorBox.h"
#include "MessageLoop.h"
#include "TrafficRecord.h"
#include "Unit1.h"
#include "UsageExitCode.h"
#include "Utf16Text.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Started from a console, the message reaches it too; started from a menu
// or a shortcut, only the error box can tell.
int refuseToStart(const std::string &utf8Message)
{
    std::fputs((utf8Message + "\n").c_str(), stderr);
    showStandardErrorBox(nullptr, utf8Message);
    return UsageExitCode;
}

// A program without a console answers in a message box; started from a
// console with its output redirected, the answer reaches the file too.
int answerInsteadOfTheWindow(const std::wstring &answer)
{
    std::fputs(narrow(answer).c_str(), stdout);
    MessageBoxW(nullptr, answer.c_str(), programName().c_str(), MB_OK | MB_ICONINFORMATION);
    return 0;
}

} // namespace

int runWindow(HINSTANCE instance, const WindowsCommandLine &request, int showCommand)
{
    if (!request.problem.empty())
        return refuseToStart(narrow(request.problem));
    if (!request.answer.empty())
        return answerInsteadOfTheWindow(request.answer);
    std::unique_ptr<TrafficRecord> record;
    if (!request.recordPath.empty()) {
        TrafficRecord::Opened opened = TrafficRecord::open(request.recordPath);
        if (!opened.record)
            return refuseToStart(opened.failure);
        record = std::move(opened.record);
    }
    TForm1 Form1(instance, record.get());
    Form1.show(showCommand);
    return runMessageLoop(Form1.handle());
}
