// morv2744-run.exe: the headless runner's start on Windows, a console
// program. The command line comes in UTF-16, so a file's name may hold any
// character; every output is UTF-8.

#include "DeadlineWork.h"
#include "HostedLibrary.h"
#include "RunnerProgram.h"
#include "Utf16Text.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <io.h>
#include <windows.h>

namespace {

// The console shows the runner's UTF-8 as such while it runs, and gets its
// own code page back afterwards.
class Utf8Console
{
public:
    Utf8Console() : m_codePage(::GetConsoleOutputCP()) { ::SetConsoleOutputCP(CP_UTF8); }
    ~Utf8Console() { ::SetConsoleOutputCP(m_codePage); }
    Utf8Console(const Utf8Console &) = delete;
    Utf8Console &operator=(const Utf8Console &) = delete;

private:
    UINT m_codePage;
};

} // namespace

int wmain(int argc, wchar_t **argv)
{
    int exitCode = 0;
    {
        const Utf8Console console;
        std::vector<std::string> arguments;
        for (int i = 0; i < argc; ++i)
            arguments.push_back(narrow(argv[i]));
        exitCode = runRunner(arguments, {std::cout, std::cerr, ::_isatty(::_fileno(stdout)) != 0},
                             loadHostedLibrary);
        std::cout.flush();
        std::cerr.flush();
    }
    // A results' database that did not answer by the deadline has a thread
    // still inside its driver, which the system's teardown of odbc32 and
    // the drivers would pull from under it: the outputs are closed and the
    // console's code page given back, and the process ends at once.
    if (workLeftRunning()) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}
