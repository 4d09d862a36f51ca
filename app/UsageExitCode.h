#pragma once

// The exit code of a program started with a command line it cannot follow:
// an unknown option, or a record file that cannot be kept.
inline constexpr int UsageExitCode = 2;
