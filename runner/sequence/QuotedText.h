#pragma once

#include <string>
#include <string_view>

// TEXT on one line: a line break or another control character, C0 or C1, is
// written as its escape ("\r", "\x1B", "\u009B"), so that a message or a terminal line stays one line and a
// text typed or read from a file cannot move the terminal's cursor.
std::string oneLine(std::string_view text);

// TEXT in double quotes, on one line.
std::string quoted(std::string_view text);
