#pragma once

#include "TCellBuffer.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

// A buffer whose first cells hold the values, the rest zero.
inline TCellBuffer cells(std::initializer_list<uint32_t> values)
{
    TCellBuffer buffer{};
    std::copy(values.begin(), values.end(), buffer.begin());
    return buffer;
}
