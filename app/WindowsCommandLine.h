#pragma once

#include <string>
#include <vector>

// What the Windows program's command line asks for: the file to keep the
// record of every command in, or why the command line cannot be followed.
struct WindowsCommandLine
{
    std::wstring recordPath;   // empty for no record
    std::wstring problem;      // empty when the command line is understood
};

// Reads the arguments after the program's name: "--record FILE" or
// "--record=FILE", once; anything else is a problem.
WindowsCommandLine readWindowsCommandLine(const std::vector<std::wstring> &arguments);
