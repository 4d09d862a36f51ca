#pragma once

#include <cstdint>
#include <vector>

// Which of the units (each a small number, the first 0) are among some: a
// bit each, so that a set of most units costs an eighth of a byte a unit.
class UnitSet
{
public:
    // Whether UNIT was not yet among them.
    bool insert(uint32_t unit)
    {
        if (unit >= bits_.size())
            bits_.resize(std::size_t(unit) + 1);
        if (bits_[unit])
            return false;
        bits_[unit] = true;
        ++size_;
        return true;
    }

    uint64_t size() const { return size_; }

private:
    std::vector<bool> bits_;
    uint64_t size_ = 0;
};
