#pragma once

#include "LibraryExchange.h"
#include "Sequence.h"

#include <cstdint>
#include <string>
#include <vector>

// One library call of a step, with what it passed, what came back and
// whether that met the step's expectations.
struct Exchange : LibraryExchange
{
    std::size_t step = 0;           // 1-based
    uint64_t index = 0;             // 1-based within the step
    Call call = Call::Version;
    // A repeated send's beats that fell due while the one before was still
    // running, merged into the beat this send was made on.
    uint64_t missedBeats = 0;
    // Each expectation the exchange missed, in plain words.
    std::vector<std::string> failures;

    bool passed() const { return failures.empty(); }
};
