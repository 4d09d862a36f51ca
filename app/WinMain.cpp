/*
 * Runs the window on the parsed arguments and returns its exit code; a standard exception from the
 * parsing or the window ends in an error box and exit code 1.
 */
#include "ErrorBox.h"
#include "WindowsCommandLine.h"
#include "WindowsStartUp.h"

#include <windows.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> argumentsAfterTheProgram()
{
    return {__wargv + 1, __wargv + __argc};
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    try {
        return runWindow(instance, readWindowsCommandLine(argumentsAfterTheProgram()),
                         showCommand);
    } catch (const std::exception &failure) {
        showStandardErrorBox(nullptr, failure.what());
    }
    return 1;
}
