#pragma once

#include "ReplyRenderings.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The library's entry points that a command calls; MORV2744_Error is asked
// for the texts of each.
enum class LibraryCall { Version, Init, SetConfig, GetConfig, Send, Done };

// The command's name as the window's record writes it: "Version", "Send".
std::string_view commandName(LibraryCall call);

// Baud rate, reply timeout and repetitions: they travel together.
struct LineParameters
{
    uint32_t baud = 0;
    uint32_t timeout = 0;
    uint32_t repetitions = 0;
};

// The texts the window shows for a reply and its status register.
struct ShownReply
{
    std::string decimals;
    std::string dword;
    std::string real;
    std::string characters;
    std::string statusRegister;
};

// One library call: what it passed, what came back, how long it took, the
// library's texts (up to their first zero character, where the window's
// text ends too) and the renderings of what came back.
struct LibraryExchange
{
    LibraryCall entry = LibraryCall::Version;
    std::chrono::system_clock::time_point startedAt;
    std::chrono::nanoseconds callTime{0};
    uint32_t code = 0;
    // Asked for every call but the Done that closes a session on the way
    // out, which shows nothing.
    bool codeTextAsked = true;
    std::string errorText;
    uint32_t handle = 0;            // passed, or for Init returned
    uint32_t version = 0;           // Version, in hundredths
    std::string shownVersion;
    LineParameters parameters;      // passed by SetConfig, returned by GetConfig
    std::array<uint32_t, 8> sent{};
    ReplyData reply{};
    uint32_t statusRegister = 0;
    uint32_t rxStatus = 0;
    std::string rxStatusText;
    ShownReply shown;
    // False for a send whose library returned leaving the reply's cells, the
    // status register and the receive status all as the runner had filled
    // them: the values above are then none of the device's, and no report
    // shows them. The window fills nothing and shows what its buffers hold.
    bool replyWritten = true;
    // What happened when the library did not complete the call or the text
    // asked after it (LibraryFailure's text): its process ended, or it
    // overran its limit. Such an exchange is unfinished: it has no code, no
    // text of one and nothing the call returns, only what it passed, when it
    // started and how long it ran. Only a library in a process of its own
    // fails so; one in the caller's own process never does.
    std::optional<std::string> libraryFailure;

    bool finished() const { return !libraryFailure; }
};

// Forgets a send's reply, its status register, its receive status and
// their renderings, which are no values of the device's: the library wrote
// none, or it failed during the call.
void forgetReply(LibraryExchange &exchange);

// Makes EXCHANGE unfinished by FAILURE: keeps what the call passed and its
// times, and forgets every value the library would have returned, so that
// no report can show one. The run and the replay of its log both make an
// unfinished exchange by this alone.
void leaveUnfinished(LibraryExchange &exchange, std::string failure);
