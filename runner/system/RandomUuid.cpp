#include "RandomUuid.h"

#include <array>
#include <cstdint>
#include <random>

std::string randomUuid()
{
    // The system's own randomness on both systems (getrandom, rand_s):
    // runners started at one moment on many stations never share a key.
    static thread_local std::random_device device;
    std::array<uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = device();
        for (std::size_t j = 0; j < 4; ++j)
            bytes[i + j] = uint8_t(word >> (8 * j));
    }
    bytes[6] = uint8_t((bytes[6] & 0x0F) | 0x40);   // version 4
    bytes[8] = uint8_t((bytes[8] & 0x3F) | 0x80);   // the RFC's variant
    constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += Digits[bytes[i] >> 4];
        text += Digits[bytes[i] & 0x0F];
    }
    return text;
}
