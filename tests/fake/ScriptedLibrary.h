#pragma once

// A scriptable stand-in for the device library that records every call, so
// that a test can say exactly what crossed the library boundary.

#include "TCellBuffer.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ScriptedLibrary {

enum class Entry { Version, Init, SetConfig, GetConfig, Send, Done, Error };

struct LineParameters
{
    uint32_t baud = 0;
    uint32_t timeout = 0;
    uint32_t retries = 0;
    friend bool operator==(const LineParameters &, const LineParameters &) = default;
};

struct Call
{
    Entry entry = Entry::Version;
    uint32_t handle = 0;        // by value, or what the handle pointer held on entry
    uint32_t code = 0;          // the code whose text MORV2744_Error was asked for
    LineParameters parameters;  // what MORV2744_SetConfig was given
    TCellBuffer tx{};           // what MORV2744_Send was given
};

// What the next calls answer. An out-value left empty is not written, so
// the caller's variable keeps what it held.
struct Script
{
    std::map<Entry, uint32_t> codes;
    // The codes of an entry point's next calls, one each, before `codes`
    // answers the calls after them.
    std::map<Entry, std::deque<uint32_t>> nextCodes;
    std::optional<uint32_t> version = 100;
    std::optional<uint32_t> handle = 0x2744;
    // What MORV2744_Done leaves in the handle: a closed session's handle is
    // the library's to reuse, so a caller must not take it for the one closed.
    std::optional<uint32_t> handleAfterDone = 0;
    std::optional<LineParameters> configuration;
    std::optional<TCellBuffer> reply;
    std::optional<uint32_t> statusRegister;
    std::optional<uint32_t> rxStatus;
    std::map<uint32_t, TCellBuffer> texts;   // code -> cells written by MORV2744_Error
    // Send returns its code and writes none of its out-values, scripted or
    // not, as a library that forgot its reply would.
    bool sendWritesNothing = false;
    std::chrono::microseconds sendDuration{0};
    std::function<void()> duringSend;        // runs inside MORV2744_Send, may throw
};

Script &script();
const std::vector<Call> &calls();
std::vector<Entry> entries();
// Forgets the script and the calls.
void reset();
// Forgets the calls and keeps the script, so that what a test scripted
// before opening a session still holds after it.
void clearCalls();

// The cells of a zero-terminated byte string, for scripting texts.
TCellBuffer textCells(const std::string &bytes);

} // namespace ScriptedLibrary
