/*
 * Starts the library host as a child process, exchanges raw bytes with it over two pipes and finds
 * out how it ended. start() builds the pipes and spawns the host; send() and receive() then work
 * on the runner's ends, and howItEnded(), kill() and the destructor all go through System, which
 * remembers whether the child has been reaped. Closing the request pipe is how the host is asked
 * to end.
 */
#include "HostProcess.h"

#include "HostPipeReads.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using SteadyClock = std::chrono::steady_clock;

// How long a host that was asked to end, or that closed its pipe, is given
// before it is killed.
constexpr auto EndingTime = std::chrono::seconds(2);

// The descriptor numbers the pipes have inside the host. They are used twice, for placing the
// pipes and as text in the host's arguments, and the two must match.
constexpr int HostRequests = 3;
constexpr int HostReplies = 4;

// Beside the runner in the build tree and in an unpacked tree; in its
// private folder, beside the simulated library, once installed.
std::filesystem::path hostProgram()
{
    // The error code keeps both file system queries from throwing; a link that cannot be read
    // leaves an empty folder, and the paths below become relative.
    std::error_code error;
    const std::filesystem::path runner = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = runner.parent_path();
    const std::filesystem::path beside = folder / MORV2744_HOST_NAME;
    if (std::filesystem::exists(beside, error))
        return beside;
    return (folder / MORV2744_HOST_FOLDER / MORV2744_HOST_NAME).lexically_normal();
}

std::string signalName(int signal)
{
    // The system's name lacks the prefix, so SEGV becomes SIGSEGV; a signal it has no name for
    // gives null and is shown by number.
    if (const char *name = ::sigabbrev_np(signal))
        return std::string("SIG") + name;
    return "signal " + std::to_string(signal);
}

std::string describe(int status)
{
    if (WIFSIGNALED(status))
        return "crashed (" + signalName(WTERMSIG(status)) + ")";
    return "ended its process with exit code " + std::to_string(WEXITSTATUS(status));
}

// A descriptor above the three standard ones and the host's two, so that
// placing the pipes at 3 and 4 in the host never overwrites one of them.
int highDescriptor(int descriptor)
{
    // Takes the lowest free descriptor from 10 up and keeps it close-on-exec, so the host inherits
    // only the copies made at 3 and 4, which dup2 creates without that flag.
    const int high = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 10);
    ::close(descriptor);
    return high;
}

} // namespace

struct HostProcess::System
{
    pid_t pid = -1;
    int requests = -1;   // the runner's end: written
    int replies = -1;    // the runner's end: read
    // Once set, the child has been waited for and its pid may belong to another process, so
    // neither waitpid nor a signal may use it again.
    bool ended = false;
    int status = 0;

    bool waitFor(SteadyClock::duration longest)
    {
        if (ended)
            return true;
        const auto deadline = SteadyClock::now() + longest;
        for (;;) {
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            // An error other than an interruption also counts as ended, since polling further
            // would not bring a status.
            if (done == pid || (done < 0 && errno != EINTR)) {
                ended = true;
                return true;
            }
            if (SteadyClock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void kill()
    {
        if (ended)
            return;
        ::kill(pid, SIGKILL);
        // SIGKILL cannot be caught, so this wait needs no limit; it also reaps the child, which
        // would otherwise stay a zombie.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ended = true;
    }
};

HostProcess::HostProcess(std::unique_ptr<System> system) : m_system(std::move(system)) {}

std::unique_ptr<HostProcess> HostProcess::start(std::string &failure)
{
    int requests[2];
    int replies[2];
    if (::pipe2(requests, O_CLOEXEC) != 0) {
        failure = std::strerror(errno);
        return nullptr;
    }
    if (::pipe2(replies, O_CLOEXEC) != 0) {
        failure = std::strerror(errno);
        ::close(requests[0]);
        ::close(requests[1]);
        return nullptr;
    }
    for (int *end : {&requests[0], &requests[1], &replies[0], &replies[1]})
        *end = highDescriptor(*end);
    const std::string program = hostProgram().string();
    const std::string parent = std::to_string(::getpid());
    const std::string requestsText = std::to_string(HostRequests);
    const std::string repliesText = std::to_string(HostReplies);
    char *const argv[] = {const_cast<char *>(program.c_str()),
                          const_cast<char *>(requestsText.c_str()),
                          const_cast<char *>(repliesText.c_str()),
                          const_cast<char *>(parent.c_str()), nullptr};

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // What the library prints goes where the runner's messages go, never
    // into a report on the runner's standard output.
    ::posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, requests[0], HostRequests);
    ::posix_spawn_file_actions_adddup2(&actions, replies[1], HostReplies);
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    // A signal mask and ignored signals survive exec, so the host is given an empty mask and the
    // default SIGPIPE whatever the runner has set.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK
                                                | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    ::close(requests[0]);
    ::close(replies[1]);
    // The host has its own copies of the two ends just closed. Had the runner kept them, a dead
    // host would show neither as end of file on the replies nor as a failed write on the requests.
    // posix_spawn returns its error number instead of setting errno.
    if (spawned != 0) {
        failure = "the library host \"" + program + "\" cannot be started: "
                  + std::strerror(spawned);
        ::close(requests[1]);
        ::close(replies[0]);
        return nullptr;
    }
    ::fcntl(replies[0], F_SETFL, ::fcntl(replies[0], F_GETFL) | O_NONBLOCK);
    auto system = std::make_unique<System>();
    system->pid = pid;
    system->requests = requests[1];
    system->replies = replies[0];
    return std::unique_ptr<HostProcess>(new HostProcess(std::move(system)));
}

// The replies stay open until the host is gone, so that a host still writing its last answer is
// not ended by SIGPIPE.
HostProcess::~HostProcess()
{
    ::close(m_system->requests);
    if (!m_system->waitFor(EndingTime))
        m_system->kill();
    ::close(m_system->replies);
}

bool HostProcess::send(const void *bytes, std::size_t size)
{
    // A host that has gone leaves a pipe that raises SIGPIPE on a write:
    // held back for this write and taken, so that the write fails instead.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    const char *next = static_cast<const char *>(bytes);
    bool whole = true;
    while (size > 0) {
        const ssize_t written = ::write(m_system->requests, next, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            whole = false;
            break;
        }
        next += written;
        size -= static_cast<std::size_t>(written);
    }
    // The failed write may have left a SIGPIPE pending on this thread. It is taken before the old
    // mask returns, or it would be delivered then; the zero timeout makes the call return at once
    // when none is pending.
    if (!whole) {
        const timespec now{0, 0};
        while (::sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return whole;
}

HostProcess::Received HostProcess::receive(
    void *bytes, std::size_t size,
    const std::function<std::chrono::steady_clock::time_point()> &deadline)
{
    switch (readPipe(m_system->replies, bytes, size, deadline)) {
    case PipeRead::Whole: return Received::Whole;
    case PipeRead::Closed: return Received::Ended;
    case PipeRead::TimedOut: return Received::Overran;
    }
    return Received::Ended;
}

std::string HostProcess::howItEnded()
{
    // A host that had to be killed is not described by its status, which would only show the
    // runner's own SIGKILL.
    if (!m_system->waitFor(EndingTime)) {
        m_system->kill();
        return "closed its pipe to the runner";
    }
    return describe(m_system->status);
}

void HostProcess::kill()
{
    m_system->kill();
}
