#include "WindowsCommandLine.h"

#include <string_view>

namespace {

constexpr std::wstring_view RecordOption = L"--record";

WindowsCommandLine problem(std::wstring text)
{
    return {{}, std::move(text)};
}

} // namespace

WindowsCommandLine readWindowsCommandLine(const std::vector<std::wstring> &arguments)
{
    WindowsCommandLine request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring_view argument = arguments[i];
        std::wstring path;
        if (argument == RecordOption) {
            if (i + 1 == arguments.size())
                return problem(L"--record needs the name of a file.");
            path = arguments[++i];
        } else if (argument.starts_with(RecordOption) && argument[RecordOption.size()] == L'=') {
            path = argument.substr(RecordOption.size() + 1);
        } else {
            return problem(L"Unknown option or argument '" + std::wstring(argument) + L"'.");
        }
        if (path.empty())
            return problem(L"--record needs the name of a file.");
        // Two files would leave the reader guessing which one holds the record.
        if (!request.recordPath.empty())
            return problem(L"--record given more than once.");
        request.recordPath = path;
    }
    return request;
}
