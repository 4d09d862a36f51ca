#pragma once

// The exit code of a program started with a command line it cannot follow:
// an unknown option, a record file that cannot be kept, or, for the Qt
// window, no display to open it on.
inline constexpr int UsageExitCode = 2;
