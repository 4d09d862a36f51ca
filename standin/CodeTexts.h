#pragma once

#include <cstdint>
#include <string_view>

namespace standin {

// The Czech text of a return code or receive status as Windows-1250 bytes,
// at most 99 of them so that a terminating zero cell still fits. Unknown
// numbers get a text of their own.
std::string_view codeText(uint32_t code);

} // namespace standin
