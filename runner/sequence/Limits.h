#pragma once

#include <cstdint>
#include <optional>

// Where a number a call returned must lie: equal to one value, or within a
// range whose either end may be open. Library numbers are 32-bit and held
// here exactly, as are the renderings read as numbers.
struct Limit
{
    std::optional<double> equals;
    std::optional<double> min;
    std::optional<double> max;

    // Whether VALUE meets every bound: the checks and the statistics' count
    // of misses alike.
    bool meets(double value) const
    {
        return !(equals && value != *equals) && !(min && value < *min) && !(max && value > *max);
    }
    bool operator==(const Limit &) const = default;
};

// The status register's bits under a mask, compared with the bits expected.
struct StatusLimit
{
    uint32_t mask = 0xFFFFFFFF;
    uint32_t equals = 0;

    // The bits compared: the check's and the plot's alike.
    uint32_t masked(uint32_t statusRegister) const { return statusRegister & mask; }
    bool operator==(const StatusLimit &) const = default;
};
