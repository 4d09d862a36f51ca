#pragma once

#include "LibraryExchange.h"
#include "RepeatClock.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// A sequence file as the runner follows it: its steps, each one library call
// (or a wait) with the values it passes and what it expects back.

enum class Call { Version, Init, SetConfig, GetConfig, Send, Wait, Done };

// "send", as the sequence file names the call.
const char *callName(Call call);

// Where a number a call returned must lie: equal to one value, or within a
// range whose either end may be open. Library numbers are 32-bit and held
// here exactly, as are the renderings read as numbers.
struct Limit
{
    std::optional<double> equals;
    std::optional<double> min;
    std::optional<double> max;
};

// The status register's bits under a mask, compared with the bits expected.
struct StatusLimit
{
    uint32_t mask = 0xFFFFFFFF;
    uint32_t equals = 0;
};

struct Expectations
{
    Limit code{0, {}, {}};
    std::optional<Limit> version;
    std::optional<Limit> handle;
    std::optional<Limit> baud;
    std::optional<Limit> timeout;
    std::optional<Limit> repetitions;
    std::optional<Limit> rxStatus;
    std::optional<StatusLimit> status;
    std::array<std::optional<Limit>, 4> data;
    std::optional<Limit> real;
    std::optional<std::string> characters;
    std::optional<std::string> dword;
    // Each call's time limit, in milliseconds.
    std::optional<double> maxMs;
    // The exchanges of a repeated send allowed to fail.
    uint64_t maxFailed = 0;
};

struct Step
{
    std::string name;
    Call call = Call::Version;
    LineParameters parameters;              // what "setconfig" passes
    std::array<uint32_t, 8> message{};      // what "send" passes
    uint64_t count = 1;                     // sends of a "send"
    std::chrono::milliseconds interval{RepeatClock::WindowInterval}; // from one send's due time to the next
    std::chrono::milliseconds wait{0};      // the pause of a "wait"
    Expectations expect;
    bool stopOnFailure = false;
};

// A value the sequence's steps use by its name: declared with its default
// in [parameters], set by --set on the command line.
struct Parameter
{
    using Value = std::variant<int64_t, double, std::string>;
    std::string name;
    Value value;
};

// The value as the file writes it: 2, 1.5, "$FF".
std::string parameterText(const Parameter &parameter);

struct Sequence
{
    std::string name;
    std::vector<Parameter> parameters;   // in the file's order, with the values the run uses
    std::vector<Step> steps;
};
