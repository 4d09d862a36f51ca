#pragma once

#include <optional>
#include <string>
#include <string_view>

// A number text taken apart, with "." as the separator: an optional "-",
// integer digits, optionally a separator and fraction digits, optionally
// "E", an optional "-" and the exponent digits, exactly as they were written.
struct WrittenNumber {
    bool negative = false;
    std::string integerDigits;
    std::optional<std::string> fractionDigits;
    std::optional<std::string> exponentText;
    long double value = 0;
};

// Nothing when the text has any other shape, or an empty digit run.
std::optional<WrittenNumber> parsedNumber(std::string_view text);

// The text with every occurrence of `separator` replaced by ".", or nothing
// when the text already holds a "." of its own while the separator differs.
std::optional<std::string> withPointSeparator(std::string_view text, std::string_view separator);
