#include "ErrorBox.h"
#include "MessageLoop.h"
#include "TrafficRecord.h"
#include "Unit1.h"
#include "UsageExitCode.h"
#include "Utf16Text.h"
#include "WindowsCommandLine.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

// Started from a console, the message reaches it too; started from a menu
// or a shortcut, only the error box can tell.
int refuseToStart(const std::string &utf8Message)
{
    std::fputs((utf8Message + "\n").c_str(), stderr);
    showStandardErrorBox(nullptr, utf8Message);
    return UsageExitCode;
}

std::vector<std::wstring> argumentsAfterTheProgram()
{
    return {__wargv + 1, __wargv + __argc};
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    try {
        const WindowsCommandLine request = readWindowsCommandLine(argumentsAfterTheProgram());
        if (!request.problem.empty())
            return refuseToStart(narrow(request.problem));
        // Opened before the window exists, so a file that cannot be kept
        // stops the program before any call to the library.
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
    } catch (const std::exception &failure) {
        showStandardErrorBox(nullptr, failure.what());
    }
    return 1;
}
