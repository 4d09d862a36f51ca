#pragma once

#include "Sequence.h"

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
    Keys stepKeys;              // every key its step takes
    Keys expectKeys;            // every key its expect takes; none when it takes no expect
    std::string_view command;   // the window's command in the record: "Send"; none for a wait
};

// Every kind, in the order the messages list them.
std::span<const CallKind> callKinds();
const CallKind &callKind(Call call);
