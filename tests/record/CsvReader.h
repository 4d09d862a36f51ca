#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A strict reader of RFC 4180 CSV, written apart from the program's writer
// so that it checks it: records end with CR LF, a quote may appear only
// around a whole field or doubled inside one. Nothing when the text is
// malformed.
using CsvRows = std::vector<std::vector<std::string>>;
std::optional<CsvRows> readCsv(std::string_view text);
