#include "ErrorBox.h"
#include "MessageLoop.h"
#include "Unit1.h"

#include <windows.h>

#include <exception>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    try {
        TForm1 Form1(instance);
        Form1.show(showCommand);
        return runMessageLoop(Form1.handle());
    } catch (const std::exception &failure) {
        showStandardErrorBox(nullptr, failure.what());
    }
    return 1;
}
