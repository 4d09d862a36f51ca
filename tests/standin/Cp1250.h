#pragma once

#include <optional>
#include <string>
#include <string_view>

// The UTF-8 form of Windows-1250 bytes; nothing when a byte has no character
// in that code page.
std::optional<std::string> utf8FromCp1250(std::string_view bytes);
