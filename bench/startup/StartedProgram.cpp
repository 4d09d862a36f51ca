/*
 * Spawns a child process, reads its processor time from /proc and ends it. hasExited and the
 * destructor share m_reaped so that the child is waited for successfully only once; after that its
 * pid may belong to another process and must not be signalled.
 */
#include "StartedProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

extern char **environ;

StartedProgram::StartedProgram(const std::string &path)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char *arguments[] = {const_cast<char *>(path.c_str()), nullptr};
    // The path is taken as it stands, without a search of PATH, and an error comes back as the
    // return value, not in errno.
    const int failure = posix_spawn(&m_pid, path.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0)
        throw std::runtime_error("cannot start " + path);
}

StartedProgram::~StartedProgram()
{
    if (m_reaped)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

bool StartedProgram::hasExited()
{
    // With WNOHANG, waitpid returns 0 while the child still runs, so only its own pid means that
    // it has ended.
    if (!m_reaped)
        m_reaped = waitpid(m_pid, nullptr, WNOHANG) == m_pid;
    return m_reaped;
}

long long StartedProgram::processorTicks() const
{
    const std::string path = "/proc/" + std::to_string(m_pid) + "/stat";
    std::ifstream statFile(path);
    std::string stat;
    std::getline(statFile, stat);
    // The name in parentheses may hold spaces; the fields after it are
    // plain, utime and stime being the 12th and 13th of them.
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        throw std::runtime_error(path + " cannot be read");
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string skipped;
    // The first field skipped is the state letter; after eleven, the next one read is utime.
    for (int field = 0; field < 11; ++field)
        fields >> skipped;
    long long user = 0;
    long long system = 0;
    if (!(fields >> user >> system))
        throw std::runtime_error(path + " tells no processor time");
    return user + system;
}
