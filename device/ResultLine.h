#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "<code> - <text>": the code's unsigned decimal text joined to its text.
std::string resultLine(uint32_t code, std::string_view text);
