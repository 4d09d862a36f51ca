#pragma once

#include <string>
#include <vector>

// What the Windows program's command line asks for: the file to keep the
// record of every command in, an answer instead of the window (the help or
// the version), or why the command line cannot be followed, which then
// ends with the help.
struct WindowsCommandLine
{
    std::wstring recordPath;   // empty for no record
    std::wstring answer;       // empty unless the help or the version is asked for
    std::wstring problem;      // empty when the command line is understood
};

// Reads the arguments after the program's name: "--record FILE" or
// "--record=FILE", once; "-h" or "--help"; "-v" or "--version"; anything
// else is a problem.
WindowsCommandLine readWindowsCommandLine(const std::vector<std::wstring> &arguments);
