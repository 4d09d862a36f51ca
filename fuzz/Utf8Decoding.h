#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The code points of a UTF-8 text, or nothing when it is not valid UTF-8:
// a stray or missing continuation byte, an overlong form, a surrogate, or a
// code point above U+10FFFF.
std::optional<std::vector<char32_t>> utf8CodePoints(std::string_view text);
