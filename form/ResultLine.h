#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The library's text for a return code or receive status, in UTF-8: asked of
// MORV2744_Error (into CodeText) and decoded.
std::string errorText(uint32_t code);

// "<code> - <text>": the code's unsigned decimal text joined to its text.
std::string resultLine(uint32_t code, std::string_view text);
