#pragma once

#include <string_view>

// What a control shows of a text: the text up to its first zero character,
// which a library text or a reply's characters can hold. The view is into
// TEXT, so it lives no longer than TEXT does.
constexpr std::string_view upToFirstZero(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}
