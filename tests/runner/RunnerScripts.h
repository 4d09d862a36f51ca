#pragma once

#include "RunnerFixture.h"

#include <string>
#include <vector>

// The sequences and scripts the runner's tests share: the fake's meter and
// what its runs are read back by.

using ScriptedLibrary::Entry;
using json = nlohmann::json;

inline constexpr const char *Meter = R"(name = "Meter at address 2"

[[step]]
call = "version"
expect = { version = { min = 1.00 } }

[[step]]
call = "init"

[[step]]
call = "setconfig"
baud = 9600
timeout = "$C8"
repetitions = 2

[[step]]
call = "getconfig"
expect = { baud = 9600, timeout = 200, repetitions = 2 }

[[step]]
name = "meter answers"
call = "send"
message = [2, 200, 0, 0, 0, 0, 0, "-1"]
count = 3
interval = 0
[step.expect]
rx_status = 0
status = { mask = "0x0003", equals = "0x0003" }
d1 = 57
real = { min = 120.0, max = 130.0 }
string = "90"
dword = "02003039h"

[[step]]
call = "done"
)";

inline void scriptTheMeter()
{
    ScriptedLibrary::Script &script = ScriptedLibrary::script();
    script.configuration = ScriptedLibrary::LineParameters{9600, 200, 2};
    script.reply = cells({57, 48, 0, 2});
    script.statusRegister = 3;
    script.rxStatus = 0;
}

inline std::vector<std::string> typesOf(const std::vector<json> &lines)
{
    std::vector<std::string> types;
    for (const json &line : lines)
        types.push_back(line.at("type"));
    return types;
}

// The library calls without the texts asked after them.
inline std::vector<Entry> callsWithoutTexts()
{
    std::vector<Entry> calls;
    for (Entry entry : ScriptedLibrary::entries())
        if (entry != Entry::Error)
            calls.push_back(entry);
    return calls;
}

// A send to the meter at address 2.
inline constexpr const char *MeterSend = "call = \"send\"\nmessage = [2, 200, 0, 0, 0, 0, 0, 0]\n";

// A send that fails, then a version step; STOP is the send's stop rule.
inline constexpr const char *FailingThenVersion = R"([[step]]
call = "init"
[[step]]
call = "send"
message = [9, 200, 0, 0, 0, 0, 0, 0]
expect = { rx_status = 0 }
STOP
[[step]]
call = "version"
)";

inline std::string withStop(const char *stop)
{
    std::string sequence = FailingThenVersion;
    return sequence.replace(sequence.find("STOP"), 4, stop);
}
