#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A problem of a TOML text found before it is parsed, at its line and
// column (in characters, both from 1, as the parser counts them).
struct PreScanProblem
{
    std::size_t line = 0;
    std::size_t column = 0;
    std::string text;
};

// What would make toml++ 3.3 go wrong on TEXT rather than report an error:
// nesting deeper than DeepestNesting levels, counting each table, array and
// part of a dotted key, which overflows its stack (it has no limit for
// dotted keys or table names); and a table header whose name begins with
// a character no key begins with, which fails its assertion. The scan is
// conservative: it counts at least the levels the parser builds, and leaves
// every other error to the parser.
std::optional<PreScanProblem> preScanProblem(std::string_view text);
