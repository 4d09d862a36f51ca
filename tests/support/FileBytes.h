#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

// What starts a CSV file that spreadsheets are to read as UTF-8.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Every byte of the file at PATH, as written; empty when there is none.
inline std::string wholeFile(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
