#pragma once

#include "ReplyRenderings.h"
#include "Sequence.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// The four texts the window shows for a reply.
struct ShownReply
{
    std::string decimals;
    std::string dword;
    std::string real;
    std::string characters;
};

// One library call of a step, with what it passed, what came back and
// whether that met the step's expectations.
struct Exchange
{
    std::size_t step = 0;           // 1-based
    uint64_t index = 0;             // 1-based within the step
    Call call = Call::Version;
    std::chrono::system_clock::time_point startedAt;
    std::chrono::nanoseconds callTime{0};
    uint32_t code = 0;
    std::string errorText;
    uint32_t handle = 0;            // passed, or for "init" returned
    uint32_t version = 0;           // "version", in hundredths
    std::string shownVersion;
    LineParameters parameters;      // passed by "setconfig", returned by "getconfig"
    std::array<uint32_t, 8> sent{};
    ReplyData reply{};
    uint32_t statusRegister = 0;
    uint32_t rxStatus = 0;
    std::string rxStatusText;
    ShownReply shown;
    // Each expectation the exchange missed, in plain words.
    std::vector<std::string> failures;

    bool passed() const { return failures.empty(); }
};
