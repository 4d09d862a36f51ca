// The fake must answer and record every entry point as the tests script it.
// On Windows this program imports the entry points from the fake's DLL, as
// the tool does from the device library's, so it also shows that the DLL
// loads and that scripts, records and exceptions cross its boundary.
#include "Morv2744.h"
#include "ScriptedLibrary.h"
#include "TCellBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using ScriptedLibrary::Entry;

namespace {

// The wrappers bring every entry point to one signature without parameters, so that a table row
// can hold any of them as a plain function pointer. Their out-values are thrown away; only the
// returned code matters.
uint32_t callVersion()
{
    uint32_t version = 0;
    return MORV2744_Version(&version);
}

uint32_t callInit()
{
    uint32_t handle = 0;
    return MORV2744_Init(&handle);
}

uint32_t callSetConfig() { return MORV2744_SetConfig(1, 9600, 15, 2); }

uint32_t callGetConfig()
{
    uint32_t baud = 0;
    uint32_t timeout = 0;
    uint32_t retries = 0;
    return MORV2744_GetConfig(1, &baud, &timeout, &retries);
}

uint32_t callSend()
{
    TCellBuffer tx{};
    TCellBuffer rx{};
    uint32_t statusRegister = 0;
    uint32_t rxStatus = 0;
    return MORV2744_Send(1, tx.data(), rx.data(), &statusRegister, &rxStatus);
}

uint32_t callDone()
{
    uint32_t handle = 1;
    return MORV2744_Done(&handle);
}

uint32_t callError()
{
    TCellBuffer text{};
    return MORV2744_Error(0, text.data());
}

struct EntryCase
{
    std::string name;
    Entry entry;
    uint32_t (*call)();
};

// GoogleTest finds this overload by the argument's namespace and prints the row's name in a
// failure instead of the object's raw bytes.
void PrintTo(const EntryCase &row, std::ostream *out)
{
    *out << row.name;
}

class RecordedCall : public ::testing::TestWithParam<EntryCase>
{
protected:
    // The fake's script and record are shared by the whole program, so each row must start from a
    // reset one.
    void SetUp() override { ScriptedLibrary::reset(); }
};

} // namespace

TEST_P(RecordedCall, AnswersTheScriptedCodeAndIsRecorded)
{
    const EntryCase &entryCase = GetParam();
    // Not 0, which the fake answers when nothing is scripted, so the code can only come from the
    // script.
    constexpr uint32_t scriptedCode = 7;
    ScriptedLibrary::script().codes[entryCase.entry] = scriptedCode;

    EXPECT_EQ(entryCase.call(), scriptedCode);
    // Comparing the whole record also catches a second or a wrong entry.
    EXPECT_EQ(ScriptedLibrary::entries(), std::vector<Entry>{entryCase.entry});
}

// The last argument names each instance after its row; GoogleTest needs these names to be unique
// and made of plain letters and digits.
INSTANTIATE_TEST_SUITE_P(
    EntryPoints, RecordedCall,
    ::testing::Values(EntryCase{"Version", Entry::Version, callVersion},
                      EntryCase{"Init", Entry::Init, callInit},
                      EntryCase{"SetConfig", Entry::SetConfig, callSetConfig},
                      EntryCase{"GetConfig", Entry::GetConfig, callGetConfig},
                      EntryCase{"Send", Entry::Send, callSend},
                      EntryCase{"Done", Entry::Done, callDone},
                      EntryCase{"Error", Entry::Error, callError}),
    [](const ::testing::TestParamInfo<EntryCase> &info) { return info.param.name; });

TEST(ScriptedLibrary, WritesTheScriptedVersion)
{
    ScriptedLibrary::reset();
    ScriptedLibrary::script().version = 123;

    uint32_t version = 0;
    MORV2744_Version(&version);

    EXPECT_EQ(version, 123u);
}

TEST(ScriptedLibrary, PassesAnExceptionDuringSendToTheCaller)
{
    ScriptedLibrary::reset();
    ScriptedLibrary::script().duringSend = [] { throw std::runtime_error("line broke"); };

    try {
        // FAIL() is reached only if nothing was thrown. It returns from the test rather than
        // throwing, so the handler below cannot swallow it.
        callSend();
        FAIL() << "the exception did not reach the caller";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "line broke");
    }
    // The call must be in the record although it never returned.
    EXPECT_EQ(ScriptedLibrary::entries(), std::vector<Entry>{Entry::Send});
}

TEST(ScriptedLibrary, SendThatWritesNothingReturnsItsCodeAndLeavesEveryOutValue)
{
    ScriptedLibrary::reset();
    ScriptedLibrary::Script &script = ScriptedLibrary::script();
    script.sendWritesNothing = true;
    script.codes[Entry::Send] = 0;
    script.reply = ScriptedLibrary::textCells("OK");
    script.statusRegister = 3;
    script.rxStatus = 0;

    TCellBuffer tx{};
    TCellBuffer rx{};
    rx.fill(0xEE);
    uint32_t statusRegister = 0xEE;
    uint32_t rxStatus = 0xEE;
    EXPECT_EQ(MORV2744_Send(1, tx.data(), rx.data(), &statusRegister, &rxStatus), 0u);

    EXPECT_TRUE(std::all_of(rx.begin(), rx.end(), [](uint32_t cell) { return cell == 0xEE; }));
    EXPECT_EQ(statusRegister, 0xEEu);
    EXPECT_EQ(rxStatus, 0xEEu);
    EXPECT_EQ(ScriptedLibrary::entries(), std::vector<Entry>{Entry::Send});
}
