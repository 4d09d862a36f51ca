// morv2744-run-host.exe: the process the runner calls its device library
// in, so that whatever the library does to its process (a crash, an exit, a
// hang) ends this one and not the run.
//
// morv2744-run-host.exe REQUESTS REPLIES: the pipes' handles, inherited.

#include "ServeLibrary.h"

#include <cstdio>
#include <cwchar>

#include <windows.h>

namespace {

// Ctrl+C and Ctrl+Break are the runner's to handle: the call in progress
// finishes and the runner closes the session. Closing the console still
// ends the host.
BOOL WINAPI ignoreInterrupts(DWORD event)
{
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

// A crash ends the process at once with the exception's code, which the
// runner names, instead of waiting for a click on an error box or for a
// debugger that nobody watches.
LONG WINAPI endWithExceptionCode(EXCEPTION_POINTERS *exception)
{
    ::TerminateProcess(::GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

HANDLE handleFrom(const wchar_t *text)
{
    return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(std::wcstoull(text, nullptr, 10)));
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3) {
        std::fputs("morv2744-run-host is started by morv2744-run, not by hand\n", stderr);
        return 2;
    }
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    ::SetUnhandledExceptionFilter(endWithExceptionCode);
    ::SetConsoleCtrlHandler(ignoreInterrupts, TRUE);
    // What the library prints reaches the runner's standard error at once,
    // also when the library crashes afterwards.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const HANDLE requests = handleFrom(argv[1]);
    const HANDLE replies = handleFrom(argv[2]);
    return serveLibrary({[requests](void *bytes, std::size_t size) {
                             auto *next = static_cast<char *>(bytes);
                             while (size > 0) {
                                 DWORD got = 0;
                                 if (!::ReadFile(requests, next, static_cast<DWORD>(size), &got,
                                                 nullptr)
                                     || got == 0)
                                     return false;
                                 next += got;
                                 size -= got;
                             }
                             return true;
                         },
                         [replies](const void *bytes, std::size_t size) {
                             auto *next = static_cast<const char *>(bytes);
                             while (size > 0) {
                                 DWORD written = 0;
                                 if (!::WriteFile(replies, next, static_cast<DWORD>(size),
                                                  &written, nullptr)
                                     || written == 0)
                                     return false;
                                 next += written;
                                 size -= written;
                             }
                             return true;
                         }});
}
