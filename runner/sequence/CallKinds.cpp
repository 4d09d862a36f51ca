#include "CallKinds.h"

#include <array>

namespace {

// Every step of a library call may be named, have its expectations checked,
// be tried again and stop the run when they fail; a wait is named and
// waits, nothing more.
constexpr std::string_view CallStep[] = {"name", "call", "expect", "stop_on_failure", "retry"};
constexpr std::string_view SetConfigStep[] = {"name", "call", "expect", "stop_on_failure",
                                              "retry", "baud", "timeout", "repetitions"};
constexpr std::string_view SendStep[] = {"name", "call", "expect", "stop_on_failure", "retry",
                                         "message", "count", "interval"};
constexpr std::string_view WaitStep[] = {"name", "call", "ms"};

constexpr std::array Kinds{
    CallKind{Call::Version, "version", CallStep, LibraryCall::Version},
    CallKind{Call::Init, "init", CallStep, LibraryCall::Init},
    CallKind{Call::SetConfig, "setconfig", SetConfigStep, LibraryCall::SetConfig},
    CallKind{Call::GetConfig, "getconfig", CallStep, LibraryCall::GetConfig},
    CallKind{Call::Send, "send", SendStep, LibraryCall::Send},
    CallKind{Call::Wait, "wait", WaitStep, std::nullopt},
    CallKind{Call::Done, "done", CallStep, LibraryCall::Done},
};

// A kind is found by its call as the index of its row.
constexpr bool inTheCallsOrder()
{
    for (std::size_t i = 0; i < Kinds.size(); ++i)
        if (static_cast<std::size_t>(Kinds[i].call) != i)
            return false;
    return true;
}

static_assert(inTheCallsOrder(), "each kind's row is at its call's index");

} // namespace

std::span<const CallKind> callKinds()
{
    return Kinds;
}

const CallKind &callKind(Call call)
{
    return Kinds.at(static_cast<std::size_t>(call));
}
