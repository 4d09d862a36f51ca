#pragma once

#include "Call.h"
#include "ExpectationKeys.h"
#include "LibraryExchange.h"
#include "RepeatClock.h"

#include <array>
#include <chrono>
#include <string_view>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// A sequence file as the runner follows it: its steps, each one library call
// (or a wait) with the values it passes and what it expects back.

// Where a step stands: setup prepares the unit, the main steps test it, and
// cleanup leaves it safe however the steps before it ended.
enum class Part { Setup, Main, Cleanup };

struct PartKind
{
    Part part;
    std::string_view name;      // in the machine's reports: "setup", "main", "cleanup"
    std::string_view tableName; // the file's array of tables: [[setup]], [[step]], [[cleanup]]
};

// In the order a run takes them, which is the order the steps are numbered in.
inline constexpr PartKind PartKinds[] = {
    {Part::Setup, "setup", "setup"},
    {Part::Main, "main", "step"},
    {Part::Cleanup, "cleanup", "cleanup"},
};

const PartKind &partKind(Part part);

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
    // How many times more a failed step is run before its failure stands.
    uint64_t retry = 0;
    Part part = Part::Main;
};

inline constexpr uint64_t MostRetries = 10;

// "setup step 1", "step 4", "cleanup step 9": a step by its number, which
// runs once through the whole file, and its part, which a main step leaves
// unsaid as a sequence of steps alone always did.
std::string numberedStep(std::size_t index, const Step &step);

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
    std::vector<Step> steps;   // setup, then main, then cleanup
    // "FILE:LINE:COLUMN: warning: ...": what the sequence may do on purpose
    // but is worth a word, such as a call outside a session.
    std::vector<std::string> warnings;
};

// What a run of a sequence will make, as far as the file says: every
// exchange of its steps, and the time its intervals and waits take at
// least (the calls' own time comes on top).
struct SequencePlan
{
    uint64_t exchanges = 0;
    std::chrono::milliseconds paced{0};
};

SequencePlan planOf(const Sequence &sequence);
