#pragma once

// What the program's help says of it and of its options, on every system.
namespace ProgramOptions {

inline constexpr const char *Description =
    "Drives the MORV2744 device communication library by hand from one window.";
inline constexpr const char *Help = "Displays this help.";
inline constexpr const char *Version = "Displays version information.";
inline constexpr const char *Record =
    "Appends a row for every command to <file>, a CSV file in UTF-8.";

} // namespace ProgramOptions
