#pragma once

// What the form's tests and the windows' tests share: the three states the
// buttons show, and the calls the fake library has seen.

#include "ScriptedLibrary.h"

#include <ostream>
#include <string>
#include <vector>

// The state a person sees: which of Button1 to Button8 are usable, what the
// repeat switch reads, whether the timer runs and whether a session is open.
struct ButtonStates
{
    std::vector<bool> enabled;
    std::string switchCaption;
    bool timerRunning;
    bool sessionOpen;
    friend bool operator==(const ButtonStates &, const ButtonStates &) = default;
    friend void PrintTo(const ButtonStates &states, std::ostream *out)
    {
        for (bool enabled : states.enabled)
            *out << (enabled ? "on " : "off ");
        *out << '"' << states.switchCaption << '"'
             << (states.timerRunning ? " timer on" : " timer off")
             << (states.sessionOpen ? " session open" : " session closed");
    }
};

inline ButtonStates closedState()
{
    return {{true, true, false, false, false, false, false, true}, "Opakuj Send", false, false};
}

inline ButtonStates openState()
{
    return {{true, false, true, true, true, true, true, true}, "Opakuj Send", false, true};
}

inline ButtonStates repeatingState()
{
    return {{false, false, false, false, false, false, true, true}, "Stop Send", true, true};
}

// The calls of MORV2744_Send the fake has seen, in order.
inline std::vector<ScriptedLibrary::Call> sends()
{
    std::vector<ScriptedLibrary::Call> result;
    for (const ScriptedLibrary::Call &call : ScriptedLibrary::calls())
        if (call.entry == ScriptedLibrary::Entry::Send)
            result.push_back(call);
    return result;
}

namespace ScriptedLibrary {

inline void PrintTo(const Entry &entry, std::ostream *out)
{
    static const char *const names[] = {"Version", "Init", "SetConfig", "GetConfig",
                                        "Send", "Done", "Error"};
    *out << names[static_cast<int>(entry)];
}

} // namespace ScriptedLibrary
