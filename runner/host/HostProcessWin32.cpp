#include "HostProcess.h"

#include "Utf16Text.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include <windows.h>

namespace {

using SteadyClock = std::chrono::steady_clock;

// How long a host that was asked to end, or that closed its pipe, is given
// before it is killed.
constexpr DWORD EndingMilliseconds = 2000;
// A waiting read wakes this often at least, to ask for the deadline.
constexpr DWORD LongestSleep = 100;

std::wstring programFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

struct NamedException
{
    DWORD code;
    const char *name;
};

// The exceptions a library's crash most often ends in, by the names
// Windows' documentation gives them.
constexpr NamedException Exceptions[] = {
    {0xC0000005, "access violation"},
    {0xC000001D, "illegal instruction"},
    {0xC0000025, "noncontinuable exception"},
    {0xC000008C, "array bounds exceeded"},
    {0xC000008E, "floating-point division by zero"},
    {0xC0000094, "integer division by zero"},
    {0xC0000095, "integer overflow"},
    {0xC0000096, "privileged instruction"},
    {0xC00000FD, "stack overflow"},
    {0xC0000374, "heap corruption"},
    {0xC0000409, "stack buffer overrun"},
    {0x80000003, "breakpoint"},
};

std::string describe(DWORD code)
{
    char hexadecimal[16];
    std::snprintf(hexadecimal, sizeof hexadecimal, "0x%08lX", static_cast<unsigned long>(code));
    for (const NamedException &exception : Exceptions)
        if (exception.code == code)
            return std::string("crashed (") + exception.name + " " + hexadecimal + ")";
    // An exit code in the range of the system's error statuses is an
    // exception that ended the process.
    if ((code & 0xC0000000u) == 0xC0000000u)
        return std::string("crashed (exception ") + hexadecimal + ")";
    return "ended its process with exit code " + std::to_string(code);
}

HANDLE inheritable(HANDLE handle)
{
    HANDLE copy = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), handle, ::GetCurrentProcess(), &copy, 0, TRUE,
                           DUPLICATE_SAME_ACCESS))
        return nullptr;
    return copy;
}

void closeHandle(HANDLE &handle)
{
    if (handle && handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(handle);
    handle = nullptr;
}

} // namespace

struct HostProcess::System
{
    HANDLE process = nullptr;
    HANDLE job = nullptr;
    HANDLE requests = nullptr;   // the runner's end: written
    HANDLE replies = nullptr;    // the runner's end: read, overlapped
    HANDLE readDone = nullptr;

    ~System()
    {
        closeHandle(requests);
        closeHandle(replies);
        closeHandle(readDone);
        closeHandle(process);
        closeHandle(job);
    }
    bool ended(DWORD milliseconds) const
    {
        return ::WaitForSingleObject(process, milliseconds) == WAIT_OBJECT_0;
    }
    void kill() const
    {
        if (!ended(0)) {
            ::TerminateProcess(process, 1);
            ::WaitForSingleObject(process, INFINITE);
        }
    }
};

HostProcess::HostProcess(std::unique_ptr<System> system) : m_system(std::move(system)) {}

std::unique_ptr<HostProcess> HostProcess::start(std::string &failure)
{
    auto system = std::make_unique<System>();
    const std::wstring program = programFolder() + widen(MORV2744_HOST_NAME);
    const auto fail = [&](const char *what) {
        failure = "the library host \"" + narrow(program) + "\" cannot be started: " + what
                  + ": " + windowsErrorText(::GetLastError());
        return nullptr;
    };
    // The replies come through a named pipe, the one kind a read with a
    // limit can wait on; its name is this process's and this pipe's own.
    static std::atomic<unsigned> pipes{0};
    const std::wstring name = L"\\\\.\\pipe\\morv2744-run-" + std::to_wstring(::GetCurrentProcessId())
                              + L"-" + std::to_wstring(pipes++);
    system->replies = ::CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0, 64 * 1024, 0, nullptr);
    if (system->replies == INVALID_HANDLE_VALUE)
        return fail("its pipe");
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE hostReplies = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inherited, OPEN_EXISTING,
                                       0, nullptr);
    if (hostReplies == INVALID_HANDLE_VALUE)
        return fail("its pipe");
    HANDLE hostRequests = nullptr;
    if (!::CreatePipe(&hostRequests, &system->requests, &inherited, 0)) {
        closeHandle(hostReplies);
        return fail("its pipe");
    }
    ::SetHandleInformation(system->requests, HANDLE_FLAG_INHERIT, 0);
    system->readDone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // What the library prints goes where the runner's messages go, never
    // into a report on the runner's standard output.
    HANDLE errors = inheritable(::GetStdHandle(STD_ERROR_HANDLE));
    HANDLE nothing = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &inherited, OPEN_EXISTING, 0, nullptr);

    std::wstring commandLine = L"\"" + program + L"\" "
                               + std::to_wstring(reinterpret_cast<uintptr_t>(hostRequests)) + L" "
                               + std::to_wstring(reinterpret_cast<uintptr_t>(hostReplies));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nothing;
    startup.hStdOutput = errors;
    startup.hStdError = errors;
    PROCESS_INFORMATION started{};
    // A process group of its own, so that Ctrl+C reaches the runner alone;
    // started suspended, so that it is in the job before it runs.
    const BOOL created = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr,
                                          TRUE, CREATE_NEW_PROCESS_GROUP | CREATE_SUSPENDED,
                                          nullptr, nullptr, &startup, &started);
    const DWORD createError = ::GetLastError();
    closeHandle(hostRequests);
    closeHandle(hostReplies);
    closeHandle(errors);
    closeHandle(nothing);
    if (!created) {
        ::SetLastError(createError);
        failure = "the library host \"" + narrow(program)
                  + "\" cannot be started: " + windowsErrorText(createError);
        return nullptr;
    }
    system->process = started.hProcess;
    // Killed with the runner, however the runner ends: the job's one
    // handle is the runner's, and closing it, as Windows does for a process
    // that ends, kills what is in the job.
    system->job = ::CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags =
        JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    if (!system->job
        || !::SetInformationJobObject(system->job, JobObjectExtendedLimitInformation, &limits,
                                      sizeof limits)
        || !::AssignProcessToJobObject(system->job, system->process)) {
        const DWORD jobError = ::GetLastError();
        ::TerminateProcess(system->process, 1);
        ::CloseHandle(started.hThread);
        failure = "the library host \"" + narrow(program)
                  + "\" cannot be tied to the runner: " + windowsErrorText(jobError);
        return nullptr;
    }
    ::ResumeThread(started.hThread);
    ::CloseHandle(started.hThread);
    return std::unique_ptr<HostProcess>(new HostProcess(std::move(system)));
}

HostProcess::~HostProcess()
{
    closeHandle(m_system->requests);
    if (!m_system->ended(EndingMilliseconds))
        m_system->kill();
}

bool HostProcess::send(const void *bytes, std::size_t size)
{
    auto *next = static_cast<const char *>(bytes);
    while (size > 0) {
        DWORD written = 0;
        if (!::WriteFile(m_system->requests, next, static_cast<DWORD>(size), &written, nullptr)
            || written == 0)
            return false;
        next += written;
        size -= written;
    }
    return true;
}

HostProcess::Received HostProcess::receive(
    void *bytes, std::size_t size,
    const std::function<std::chrono::steady_clock::time_point()> &deadline)
{
    auto *next = static_cast<char *>(bytes);
    while (size > 0) {
        OVERLAPPED read{};
        read.hEvent = m_system->readDone;
        ::ResetEvent(read.hEvent);
        if (!::ReadFile(m_system->replies, next, static_cast<DWORD>(size), nullptr, &read)
            && ::GetLastError() != ERROR_IO_PENDING)
            return Received::Ended;
        const HANDLE either[] = {read.hEvent, m_system->process};
        bool overran = false;
        for (;;) {
            const auto left = deadline() - SteadyClock::now();
            if (left <= SteadyClock::duration::zero()) {
                overran = true;
                break;
            }
            const DWORD sleep = static_cast<DWORD>(std::min<long long>(
                std::chrono::ceil<std::chrono::milliseconds>(left).count(), LongestSleep));
            const DWORD woken = ::WaitForMultipleObjects(2, either, FALSE, sleep);
            // Gone, the host may still have left bytes in the pipe before it
            // went: the read is cancelled and keeps what it got.
            if (woken == WAIT_OBJECT_0 || woken == WAIT_OBJECT_0 + 1)
                break;
        }
        ::CancelIoEx(m_system->replies, &read);
        DWORD got = 0;
        const BOOL completed = ::GetOverlappedResult(m_system->replies, &read, &got, TRUE);
        if (completed && got > 0) {
            next += got;
            size -= got;
            continue;
        }
        return overran ? Received::Overran : Received::Ended;
    }
    return Received::Whole;
}

std::string HostProcess::howItEnded()
{
    if (!m_system->ended(EndingMilliseconds)) {
        m_system->kill();
        return "closed its pipe to the runner";
    }
    DWORD code = 0;
    ::GetExitCodeProcess(m_system->process, &code);
    return describe(code);
}

void HostProcess::kill()
{
    m_system->kill();
}
