#pragma once

#include <optional>
#include <string>

// How a step names, scales and shows a value it measures: a key of its
// expect that is a measurement (ExpectationKey::measured), such as d1 read
// as "supply voltage" in volts. Every measured key a step expects has one;
// a key the file says no more of has the empty one, named by its key.
struct Measurement
{
    std::string name;     // empty: called by its key
    std::string unit;     // empty: none; a call time's is always ms
    bool isSigned = false;             // the cell is a 32-bit two's-complement number
    std::optional<double> scale;       // the value is raw × scale + offset
    std::optional<double> offset;
    std::optional<int> decimals;       // shown with so many; by default as the scale implies

    bool scaled() const { return scale || offset; }
    bool operator==(const Measurement &) const = default;
};

// The most decimals a measurement may be shown with, and the most a scale
// or an offset is taken to imply.
inline constexpr int MostDecimals = 9;
