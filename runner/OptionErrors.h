#pragma once

#include <CLI/CLI.hpp>

#include <string>

// The command line's problem that APP's parser threw, in the runner's own
// words, naming the option or the argument: "unknown option \"--jsnol\"",
// "--jsonl is given more than once; it takes one FILE".
std::string optionErrorText(const CLI::App &app, const CLI::ParseError &error);
