#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>

// The failed exchanges that returned one code their step did not expect.
struct CodeFailures
{
    std::string text;
    uint64_t count = 0;
};

// The failed exchanges by the code they returned. A library that returns a
// new code on every call would otherwise make the run's memory and every
// report grow with its exchanges: the first KeptCodes distinct codes are
// kept with their texts, and the codes after them are one entry, of how many
// they were and how many exchanges returned them. Their number is told
// exactly up to CountedOtherCodes, and as "at least" beyond.
class FailuresByCode
{
public:
    static constexpr std::size_t KeptCodes = 16;
    static constexpr std::size_t CountedOtherCodes = 4096;

    // The codes after the kept ones.
    struct Others
    {
        uint64_t codes = 0;
        bool atLeast = false;   // more codes came than were counted
        uint64_t count = 0;     // their exchanges
    };

    void add(uint32_t code, const std::string &text);

    // As a report read back tells them. Throws std::invalid_argument for a
    // code beyond the kept ones.
    void keep(uint32_t code, CodeFailures failures);
    void setOthers(Others others);

    // By the code, in rising order.
    const std::map<uint32_t, CodeFailures> &kept() const { return m_kept; }
    const Others &others() const { return m_others; }

private:
    std::map<uint32_t, CodeFailures> m_kept;
    Others m_others;
    std::unordered_set<uint32_t> m_otherCodes;   // until CountedOtherCodes of them
};
