#pragma once

#include "Cells.h"
#include "RunnerFixture.h"
#include "ScriptedLibrary.h"

#include <array>
#include <cstdint>

// A supply monitor on the scripted fake, its measurements named (some with
// markup characters, as a sequence file may write them), with units, scaled
// and a signed cell, for the HTML report's tests:
//
//   1 version   "library <version>" 1.00, at least 1
//   2 init
//   3 send "supply" ×6, 1 ms apart: d1 in V from millivolts (11.5 to 12.5;
//     the sixth, 12.600, above), d2 in °C from signed tenths (-40 to 85),
//     d3 unnamed (0 to 10), the status bits, the call time as "reply <time>"
//   4 send "nobody answers" ×2: code 10 each, so its d1 has no value
//   5 done
namespace SupplyMeasurements {

constexpr const char *SequenceFile = R"toml(name = "Supply monitor"

[[step]]
call = "version"
expect = { version = { min = 1.00, name = "library <version>" } }

[[step]]
call = "init"

[[step]]
name = "supply"
call = "send"
message = [1, 200, 0, 0, 0, 0, 0, 0]
count = 6
interval = 1
[step.expect]
d1 = { name = "supply <script> & \"V\"", unit = "V <&>", scale = 0.001, min = 11.5, max = 12.5 }
d2 = { name = "temperature", unit = "°C", signed = true, scale = 0.1, min = -40, max = 85 }
d3 = { min = 0, max = 10 }
status = { mask = "0x0003", equals = "0x0003" }
max_ms = { max = 1000, name = "reply <time>" }

[[step]]
name = "nobody answers"
call = "send"
message = [2, 200, 0, 0, 0, 0, 0, 0]
count = 2
interval = 0
[step.expect]
d1 = { name = "supply", unit = "V", scale = 0.001, min = 11.5, max = 12.5 }

[[step]]
call = "done"
)toml";

constexpr std::size_t Sends = 6;
constexpr std::array<uint32_t, Sends> Millivolts{12011, 12030, 12049, 12020, 12044, 12600};
constexpr std::array<int32_t, Sends> SignedTenthsOfADegree{-215, -210, -221, -198, -205, -230};
constexpr std::array<uint32_t, Sends> D3{3, 4, 3, 5, 4, 4};

// Scripts the fake: each of step 3's sends replies its own cells (the
// signed ones in two's complement), and step 4's return code 10.
inline void script()
{
    ScriptedLibrary::Script &script = ScriptedLibrary::script();
    for (std::size_t send = 0; send < Sends + 2; ++send)
        script.nextCodes[ScriptedLibrary::Entry::Send].push_back(send < Sends ? 0 : 10);
    script.statusRegister = 3;
    script.duringSend = [send = std::size_t(0)]() mutable {
        if (send < Sends)
            ScriptedLibrary::script().reply
                = cells({Millivolts[send], static_cast<uint32_t>(SignedTenthsOfADegree[send]),
                         D3[send], 0});
        ++send;
    };
}

// The supply monitor's run, scripted before each test, and its page.
class SupplyMonitorRun : public RunnerFixture
{
protected:
    void SetUp() override
    {
        RunnerFixture::SetUp();
        script();
    }

    // The page of the run, made during the run, beside its log run.jsonl.
    std::string page()
    {
        EXPECT_EQ(run(SequenceFile, {"--html", path("report.html"), "--jsonl", path("run.jsonl")}),
                  AStepFailed)
            << errorOutput;
        return read("report.html");
    }
};

} // namespace SupplyMeasurements
