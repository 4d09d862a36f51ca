// morv2744-run-host: the process the runner calls its device library in, so
// that whatever the library does to its process (a crash, an exit, a hang)
// ends this one and not the run.
//
// morv2744-run-host REQUESTS REPLIES RUNNER: the pipes' descriptors and the
// runner's process id.

#include "HostPipeReads.h"
#include "ServeLibrary.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// A crash inside the library is the library's: it ends this process by its
// signal, which the runner names, rather than as the sanitizer's report
// with an exit code of its own; and what the library leaks is not ours.
extern "C" const char *__asan_default_options()
{
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:"
           "detect_leaks=0";
}
#endif

namespace {

bool writePipe(int descriptor, const void *bytes, std::size_t size)
{
    const char *next = static_cast<const char *>(bytes);
    while (size > 0) {
        const ssize_t written = ::write(descriptor, next, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fputs("morv2744-run-host is started by morv2744-run, not by hand\n", stderr);
        return 2;
    }
    // Killed with the runner, however the runner ends, so that no host is
    // left holding the device's port; a runner gone before this was set
    // would never send the signal.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != static_cast<pid_t>(std::atoll(argv[3])))
        return 1;
    // Ctrl+C and a stop are the runner's to handle: the call in progress
    // finishes and the runner closes the session.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGTERM, SIG_IGN);
    // What the library prints reaches the runner's standard error at once,
    // also when the library crashes afterwards.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const int requests = std::atoi(argv[1]);
    const int replies = std::atoi(argv[2]);
    ::fcntl(requests, F_SETFL, ::fcntl(requests, F_GETFL) | O_NONBLOCK);
    return serveLibrary({[requests](void *bytes, std::size_t size) {
                                      return readPipe(requests, bytes, size);
                                  },
                                  [replies](const void *bytes, std::size_t size) {
                                      return writePipe(replies, bytes, size);
                                  }});
}
