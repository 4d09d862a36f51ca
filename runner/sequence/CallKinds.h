#pragma once

#include "LibraryExchange.h"
#include "Sequence.h"

#include <optional>
#include <span>
#include <string_view>

// The keys a table of the sequence file takes.
using Keys = std::span<const std::string_view>;

// What the runner knows of one kind of call, from the sequence file to the
// record. A new kind is a row of the table and its call in the run.
struct CallKind
{
    Call call;
    const char *name;           // as the sequence file names it: "send"
    Keys stepKeys;              // every key its step takes; those of its expect are the
                                // expectation keys' (ExpectationKeys.h)
    // The library call it makes, whose command the record names as the
    // window does ("Send"); none for a wait.
    std::optional<LibraryCall> library;
};

// Every kind, in the order the messages list them.
std::span<const CallKind> callKinds();
const CallKind &callKind(Call call);
