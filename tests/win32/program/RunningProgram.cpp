/*
 * Starts the program in a job, waits for its window and then drives it by messages to that window
 * and its controls. The constructor runs start and then waitForWindow, which fill in the process
 * handle, the process id and the window that the other methods rely on. Steps that get no answer
 * throw, and a click that fails first looks for the cause: an ended process, an open error box or
 * a hang.
 */
#include "RunningProgram.h"

#include "MessageBoxParts.h"
#include "OtherProcessWindows.h"
#include "WideText.h"
#include "WindowIdentity.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Wine starts a program slowly when the machine is busy building.
constexpr auto StartDeadline = 60s;
constexpr auto ExitDeadline = 30s;
constexpr auto PollInterval = 20ms;

// Callers pass whole seconds, which convert on the way in: 30 s becomes 30000.
DWORD milliseconds(std::chrono::milliseconds duration)
{
    return static_cast<DWORD>(duration.count());
}

HANDLE jobThatEndsItsProcessesWhenClosed()
{
    const HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    // Without this flag, closing the job's last handle would leave its processes running.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return job;
}

} // namespace

// A wait of 0 ms only asks whether the process has already ended. TerminateProcess returns before
// the process is gone, hence the second wait, which is bounded so that clean-up cannot hang.
void endProcess(HANDLE process)
{
    if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, milliseconds(ExitDeadline));
    }
    CloseHandle(process);
}

// The job has to exist before start runs, as the new process is put into it. If either step
// throws, this class's destructor does not run, but the members already built still release what
// they hold.
RunningProgram::RunningProgram(const std::filesystem::path &program)
    : m_job(jobThatEndsItsProcessesWhenClosed())
{
    start(program);
    waitForWindow();
}

// Started suspended, so that it runs no instruction outside the job. Where
// jobs cannot nest, it is only ended when let go of.
void RunningProgram::start(const std::filesystem::path &program)
{
    // The quotes keep a path with spaces in one piece. CreateProcessW may write into the command
    // line, so it gets the string's own modifiable buffer.
    std::wstring commandLine = L'"' + program.wstring() + L'"';
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_SUSPENDED, nullptr, nullptr, &startup, &started))
        throw std::runtime_error("Cannot start " + narrow(program.wstring()) + " (error "
                                 + std::to_string(GetLastError()) + ")");
    // Handed over at once, so that an exception from here on still ends the process.
    m_process.reset(started.hProcess);
    m_processId = started.dwProcessId;
    AssignProcessToJobObject(m_job.get(), started.hProcess);
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);
}

void RunningProgram::waitForWindow()
{
    // Taken before the idle wait, so both share the 60 s. Even if that wait uses them up, the loop
    // looks for the window once before giving up.
    const auto giveUp = Clock::now() + StartDeadline;
    WaitForInputIdle(m_process.get(), milliseconds(StartDeadline));
    // The window is looked for first, so a program that shows it counts as started even with a
    // dialog open beside it.
    while (!(m_window = visibleTopLevelWindow(m_processId, WindowClassName))) {
        if (hasEnded())
            throw std::runtime_error("The program ended with code " + std::to_string(exitCode())
                                     + " before it showed its window");
        if (const HWND box = visibleTopLevelWindow(m_processId, DialogClassName))
            throw std::runtime_error("The program shows no window but " + closeErrorBox(box));
        if (Clock::now() > giveUp)
            throw std::runtime_error("The program showed no window within "
                                     + std::to_string(StartDeadline.count()) + " s");
        std::this_thread::sleep_for(PollInterval);
    }
}

bool RunningProgram::hasEnded() const
{
    return WaitForSingleObject(m_process.get(), 0) == WAIT_OBJECT_0;
}

std::string RunningProgram::caption() const
{
    return narrow(textOf(m_window));
}

std::string RunningProgram::shown(Control control) const
{
    return narrow(textOf(controlWindow(control)));
}

bool RunningProgram::isEnabled(Control button) const
{
    // IsWindowEnabled reads the state without sending a message, so it needs no deadline.
    return IsWindowEnabled(controlWindow(button)) != FALSE;
}

void RunningProgram::type(Control edit, std::string_view utf8) const
{
    setTextOf(controlWindow(edit), widen(utf8));
}

void RunningProgram::click(Control button) const
{
    DWORD_PTR ignored = 0;
    // Sent rather than posted: the call returns once the handler has finished, so the controls can
    // be read straight afterwards. It goes to the window and not the button, so a disabled button
    // does not hold it back.
    if (!sendWithDeadline(m_window, WM_COMMAND, MAKEWPARAM(controlId(button), BN_CLICKED),
                          reinterpret_cast<LPARAM>(controlWindow(button)), ignored))
        throw std::runtime_error(std::string("The click on ") + controlName(button)
                                 + " was not answered: " + whyNotAnswered());
}

// A handler that fails opens the standard error box and does not return
// until someone closes it.
std::string RunningProgram::whyNotAnswered() const
{
    if (hasEnded())
        return "the program ended with code " + std::to_string(exitCode());
    if (const HWND box = visibleTopLevelWindow(m_processId, DialogClassName))
        return closeErrorBox(box);
    return "the window hangs, with no error box open";
}

// Closes the box as its user would, so that the handler behind it ends.
std::string RunningProgram::closeErrorBox(HWND box)
{
    // Both texts are read before the box is told to close, because its controls go with it.
    const std::string said = "an error box \"" + narrow(textOf(box)) + "\" saying \""
                             + narrow(textOf(GetDlgItem(box, MessageTextId))) + '"';
    // Posted, so that this does not wait for the box or the handler behind it.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return said;
}

// The wait must come first: for a process still running, GetExitCodeProcess gives STILL_ACTIVE
// (259) as if it were a code.
DWORD RunningProgram::exitCode() const
{
    if (WaitForSingleObject(m_process.get(), milliseconds(ExitDeadline)) != WAIT_OBJECT_0)
        throw std::runtime_error("The program had not ended after "
                                 + std::to_string(ExitDeadline.count()) + " s");
    DWORD code = 0;
    GetExitCodeProcess(m_process.get(), &code);
    return code;
}

HWND RunningProgram::controlWindow(Control control) const
{
    const HWND window = GetDlgItem(m_window, controlId(control));
    if (!window)
        throw std::runtime_error(std::string("The window has no ") + controlName(control));
    return window;
}
