#pragma once

#include <cstdint>

namespace standin {

// Baud rate, reply timeout in milliseconds and how many times an unanswered
// request is sent again.
struct LineParameters {
    uint32_t baud = 9600;
    uint32_t timeoutMs = 15;
    uint32_t repetitions = 2;
};

// Success, or the code of the first parameter out of range, checked in the
// order baud, timeout, repetitions.
uint32_t checkLineParameters(const LineParameters &line);

} // namespace standin
