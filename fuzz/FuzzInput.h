#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

// Hands out the fuzzer's bytes front to back. Past the end it hands out
// zeros, so even the shortest input drives a whole run of checks.
class FuzzInput {
public:
    FuzzInput(const uint8_t *data, std::size_t size) : bytes_(data, size) {}

    uint8_t byte()
    {
        if (bytes_.empty())
            return 0;
        const uint8_t first = bytes_.front();
        bytes_ = bytes_.subspan(1);
        return first;
    }

    // Little-endian, so a short input fills the low bytes first.
    uint32_t word()
    {
        uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            value |= uint32_t{byte()} << shift;
        return value;
    }

    double real()
    {
        uint64_t bits = 0;
        for (int shift = 0; shift < 64; shift += 8)
            bits |= uint64_t{byte()} << shift;
        return std::bit_cast<double>(bits);
    }

    std::span<const uint8_t> rest() const { return bytes_; }

private:
    std::span<const uint8_t> bytes_;
};
