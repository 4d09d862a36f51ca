#pragma once

#include "Sequence.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A sequence file read and checked whole before anything runs, as a compiler
// reports every error before running anything.
struct ReadSequence
{
    std::optional<Sequence> sequence;   // only when there is no problem
    // "--set NAME=VALUE: what is wrong" for each setting refused, then
    // "FILE:LINE:COLUMN: what is wrong", in the file's order.
    std::vector<std::string> problems;
};

// TEXT is the file's content, FILENAME its name for the messages. SETTINGS
// are the command line's "NAME=VALUE" texts, each the value of a parameter
// the file declares in place of its default.
ReadSequence readSequence(std::string_view text, std::string_view fileName,
                          std::span<const std::string> settings = {});

// What is wrong with SETTING as --set gives it, "NAME=VALUE": empty when
// nothing is, whatever the sequence declares.
std::string settingFormProblem(std::string_view setting);
