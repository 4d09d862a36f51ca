#pragma once

#include "Exchange.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The reasons of a step's attempt as the page lists them: each text once,
// with the exchanges that gave it, since a night's run repeats one reason
// thousands of times. The memory it takes does not grow with the run: the
// first DistinctReasons texts are kept, each with its first ExchangeNumbers
// exchanges and its count, and the exchanges of any later text are counted
// together. The library's failure, which ends the run, keeps a line of its
// own however many texts came before it.
class GroupedReasons
{
public:
    static constexpr std::size_t DistinctReasons = 16;
    static constexpr std::size_t ExchangeNumbers = 10;

    // The attempt whose exchanges are grouped: an exchange of another one
    // begins the grouping again, as the page shows a step's last attempt.
    uint64_t attempt() const { return m_attempt; }
    void add(const Exchange &exchange);

    // "status 80h under the mask 80h is 80h, not 00h: exchanges 8, 16, 24 (3)",
    // one a kept text, in the order each first came, then "other reasons:
    // exchanges ..." for the rest.
    std::vector<std::string> lines() const;

private:
    struct Group
    {
        std::string reason;
        std::vector<uint64_t> firstExchanges;   // at most ExchangeNumbers
        uint64_t exchanges = 0;
        uint64_t lastExchange = 0;              // none: they count from 1

        void add(uint64_t exchange);
    };

    uint64_t m_attempt = 1;
    std::vector<Group> m_kept;
    Group m_others;
};
