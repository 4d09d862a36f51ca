#pragma once

#include <cstddef>
#include <string>

// What no sequence needs, refused before its file is parsed: a longer file
// is not one a person wrote (an endless device or a file still growing),
// and a deeper one exhausts the parser's stack.
inline constexpr std::size_t LargestSequenceFile = 16 * 1024 * 1024;
inline constexpr int DeepestNesting = 64;

// "16 MiB", as the messages and the documents say the largest file.
inline std::string largestSequenceFileText()
{
    return std::to_string(LargestSequenceFile / (1024 * 1024)) + " MiB";
}
