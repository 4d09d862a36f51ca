/*
 * Turns the arguments into one of three outcomes: a request to start, an answer or a problem. The
 * loop returns at the first problem, while help and version are only noted and answered once every
 * argument has been accepted. The answer and problem helpers build a fresh result, so a record
 * path already read is dropped with them.
 */
#include "WindowsCommandLine.h"

#include "ProgramOptions.h"

#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::wstring_view RecordOption = L"--record";

// The option texts are plain ASCII, shared with the Linux program.
std::wstring wide(const char *ascii)
{
    return {ascii, ascii + std::char_traits<char>::length(ascii)};
}

std::wstring helpText()
{
    return L"Usage: morv2744-test.exe [options]\n" + wide(ProgramOptions::Description)
           + L"\n\nOptions:\n  -h, --help       " + wide(ProgramOptions::Help)
           + L"\n  -v, --version    " + wide(ProgramOptions::Version)
           + L"\n  --record <file>  " + wide(ProgramOptions::Record) + L"\n";
}

WindowsCommandLine problem(const std::wstring &text)
{
    return {{}, {}, text + L"\n\n" + helpText()};
}

WindowsCommandLine answer(std::wstring text)
{
    return {{}, std::move(text), {}};
}

} // namespace

// The help answers before the version; an argument that cannot be followed
// is refused even beside them. An option given twice would leave the reader
// guessing which one counts.
WindowsCommandLine readWindowsCommandLine(const std::vector<std::wstring> &arguments)
{
    WindowsCommandLine request;
    bool help = false;
    bool version = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring_view argument = arguments[i];
        std::wstring path;
        if (argument == L"-h" || argument == L"--help") {
            // The exchange gives the previous value, so the second sighting is refused in either
            // spelling, as in "-h --help".
            if (std::exchange(help, true))
                return problem(L"--help given more than once.");
            continue;
        }
        if (argument == L"-v" || argument == L"--version") {
            if (std::exchange(version, true))
                return problem(L"--version given more than once.");
            continue;
        }
        // The exact match has to come first: it leaves only longer arguments to the prefix test
        // below, which reads the character after the prefix.
        if (argument == RecordOption) {
            if (i + 1 == arguments.size())
                return problem(L"--record needs the name of a file.");
            // Takes the next argument whatever it looks like, so "--record --help" names a file
            // "--help"; the increment keeps the loop from reading it again as an option.
            path = arguments[++i];
        } else if (argument.starts_with(RecordOption) && argument[RecordOption.size()] == L'=') {
            path = argument.substr(RecordOption.size() + 1);
        } else {
            return problem(L"Unknown option or argument '" + std::wstring(argument) + L"'.");
        }
        if (path.empty())
            return problem(L"--record needs the name of a file.");
        // Empty paths were refused just above, so a path already stored can only come from an
        // earlier --record.
        if (!request.recordPath.empty())
            return problem(L"--record given more than once.");
        request.recordPath = path;
    }
    if (help)
        return answer(helpText());
    if (version)
        return answer(L"morv2744-test " + wide(MORV2744_VERSION) + L"\n");
    return request;
}
