#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using Sha256Digest = std::array<uint8_t, 32>;

// The system's SHA-256 of BYTES.
Sha256Digest sha256(std::string_view bytes);

// The same in 64 lower-case hexadecimal digits: what sha256sum prints, so
// that a report's sequence can be matched with its file.
std::string sha256Hex(std::string_view bytes);
