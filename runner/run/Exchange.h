#pragma once

#include "LibraryExchange.h"
#include "MeasuredValue.h"
#include "Sequence.h"

#include <cstdint>
#include <string>
#include <vector>

// One library call of a step, with what it passed, what came back and
// whether that met the step's expectations.
struct Exchange : LibraryExchange
{
    std::size_t step = 0;           // 1-based
    uint64_t index = 0;             // 1-based within the step's attempt
    uint64_t attempt = 1;           // the step's attempt it was made in
    Call call = Call::Version;
    // A repeated send's beats that fell due while the one before was still
    // running, merged into the beat this send was made on.
    uint64_t missedBeats = 0;
    // Each expectation the exchange missed, in plain words.
    std::vector<std::string> failures;
    // The values of its step's measurements it measured, by their keys'
    // rows in the rows' order: none where its code was not the one
    // expected, nor of the reply where the library wrote none.
    struct Measured
    {
        std::size_t key;
        MeasuredValue value;
    };
    std::vector<Measured> measured;

    bool passed() const { return failures.empty(); }
};
