// The calls every front end makes, on the scripted fake library: what each
// passes and keeps, the texts it asks for, and what it renders.

#include "Cells.h"
#include "LibraryCalls.h"
#include "ScriptedLibrary.h"
#include "ZeroInsideTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using ScriptedLibrary::Entry;

// The library is built from the state and the entry points, so both are declared before it. The
// scripted library behind the entry points is global, hence the reset before each test.
class LibraryCallsTest : public ::testing::Test
{
protected:
    void SetUp() override { ScriptedLibrary::reset(); }

    ProgramState state;
    EntryPointLibrary linked{linkedEntryPoints()};
    LibraryCalls library{state, linked};
};

struct CallCase
{
    const char *name;
    std::function<LibraryExchange(LibraryCalls &)> call;
    // The entry points expected in call order, text requests included.
    std::vector<Entry> entries;
};

class EachCall : public LibraryCallsTest, public ::testing::WithParamInterface<CallCase>
{
};

// The text of the code is asked for right after every call, the receive
// status's after a send's; the Done made on the way out asks for none.
TEST_P(EachCall, AsksForTheTextsOfWhatItReturned)
{
    const LibraryExchange exchange = GetParam().call(library);
    EXPECT_EQ(ScriptedLibrary::entries(), GetParam().entries);
    EXPECT_GE(exchange.callTime.count(), 0);
}

// Send lists Error twice, once for its return code and once for the receive status. ClosingDone
// lists none, because it asks for no text.
INSTANTIATE_TEST_SUITE_P(
    Calls, EachCall,
    ::testing::Values(
        CallCase{"Version", &LibraryCalls::version, {Entry::Version, Entry::Error}},
        CallCase{"Init", &LibraryCalls::init, {Entry::Init, Entry::Error}},
        CallCase{"SetConfig", &LibraryCalls::setConfig, {Entry::SetConfig, Entry::Error}},
        CallCase{"GetConfig", &LibraryCalls::getConfig, {Entry::GetConfig, Entry::Error}},
        CallCase{"Send", &LibraryCalls::send, {Entry::Send, Entry::Error, Entry::Error}},
        CallCase{"Done", &LibraryCalls::done, {Entry::Done, Entry::Error}},
        CallCase{"ClosingDone", &LibraryCalls::closingDone, {Entry::Done}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LibraryCallsTest, LibraryTextsEndAtTheirFirstZeroCharacter)
{
    scriptTextsWithAZeroInside();
    const LibraryExchange send = library.send();
    EXPECT_EQ(send.errorText, "OK");
    EXPECT_EQ(send.rxStatusText, "OK");
    EXPECT_EQ(send.shown.characters, "A");
    EXPECT_EQ(library.version().errorText, "OK");
}

TEST_F(LibraryCallsTest, SendPassesTheMessageAndRendersTheReply)
{
    // The last of the eight cells holds the largest 32-bit value, which must reach the library and
    // the exchange unchanged.
    state.TxMessage = cells({2, 200, 0, 0, 0, 0, 0, 4294967295});
    ScriptedLibrary::script().reply = cells({57, 48, 0, 2});
    ScriptedLibrary::script().statusRegister = 419;
    library.setDecimalSeparator(",");
    const LibraryExchange send = library.send();
    // Send comes first in the log; the requests for its texts follow it.
    ASSERT_EQ(ScriptedLibrary::calls().front().entry, Entry::Send);
    EXPECT_EQ(ScriptedLibrary::calls().front().tx, state.TxMessage) << "all 100 cells";
    EXPECT_EQ(send.sent, (std::array<uint32_t, 8>{2, 200, 0, 0, 0, 0, 0, 4294967295}));
    EXPECT_EQ(send.reply, (ReplyData{57, 48, 0, 2}));
    EXPECT_EQ(send.shown.decimals, "57 48 0 2 ");
    // The first cell is the lowest byte: 57, 48, 0, 2 are 39h, 30h, 00h, 02h, read from the last
    // cell to the first.
    EXPECT_EQ(send.shown.dword, "02003039h");
    // 3039h is 12345, and the 2 in the fourth cell places the separator two digits from the right.
    EXPECT_EQ(send.shown.real, "123,45");
    // 57 and 48 are the character codes of 9 and 0; the zero cell after them ends the text.
    EXPECT_EQ(send.shown.characters, "90");
    EXPECT_EQ(send.shown.statusRegister, "1A3h");
}

TEST_F(LibraryCallsTest, VersionIsShownInHundredthsWithTheSeparator)
{
    ScriptedLibrary::script().version = 10005;
    library.setDecimalSeparator(",");
    const LibraryExchange version = library.version();
    EXPECT_EQ(version.version, 10005u);
    EXPECT_EQ(version.shownVersion, "100,10");
}

TEST_F(LibraryCallsTest, DoneEndsTheSessionWhateverItsCode)
{
    library.init();
    ASSERT_TRUE(state.SessionOpen);
    // Scripted after Init, so the session is open before Done answers with a code other than 0.
    ScriptedLibrary::script().codes[Entry::Done] = 9;
    const LibraryExchange done = library.done();
    EXPECT_EQ(done.code, 9u);
    EXPECT_EQ(state.ReturnCode, 9u);
    EXPECT_FALSE(state.SessionOpen);
}

TEST_F(LibraryCallsTest, ClosingDoneKeepsTheLastCodeAndAsksNoText)
{
    library.init();
    ScriptedLibrary::script().codes[Entry::Done] = 9;
    // Forgets the Init and its text request but keeps the scripted code 9, so the log checked
    // below holds only what closingDone calls.
    ScriptedLibrary::clearCalls();
    const LibraryExchange done = library.closingDone();
    EXPECT_EQ(done.code, 9u);
    EXPECT_FALSE(done.codeTextAsked);
    // Done's 9 is reported in the exchange only; the state still holds the 0 that Init returned.
    EXPECT_EQ(state.ReturnCode, 0u) << "the Init's";
    EXPECT_FALSE(state.SessionOpen);
    EXPECT_EQ(ScriptedLibrary::entries(), std::vector<Entry>{Entry::Done});
}

// A second Init that fails must not make the open session's handle
// forgotten: the session could then never be closed.
TEST_F(LibraryCallsTest, SecondInitThatFailsKeepsTheOpenSession)
{
    ScriptedLibrary::script().handle = 0x2744;
    library.init();
    ScriptedLibrary::script().codes[Entry::Init] = 5;
    // The failing Init writes 0 through the handle pointer, which would overwrite the open
    // session's handle if the call were given the state's own variable and the old value not put
    // back.
    ScriptedLibrary::script().handle = 0;
    const LibraryExchange second = library.init();
    EXPECT_EQ(second.code, 5u);
    EXPECT_EQ(second.handle, 0u) << "what the failed Init returned";
    EXPECT_TRUE(state.SessionOpen);
    EXPECT_EQ(state.DeviceHandle, 0x2744u);
    ScriptedLibrary::clearCalls();
    library.closingDone();
    ASSERT_EQ(ScriptedLibrary::calls().size(), 1u);
    // The handle that reaches Done shows which session is closed; checking the state alone would
    // not prove it.
    EXPECT_EQ(ScriptedLibrary::calls().front().handle, 0x2744u);
}

// Code 3 does not make the written values void: they appear in the exchange, and the timeout is
// also stored in the state.
TEST_F(LibraryCallsTest, GetConfigKeepsWhatTheLibraryWroteWhateverTheCode)
{
    ScriptedLibrary::script().configuration = ScriptedLibrary::LineParameters{4800, 30, 4294967295};
    ScriptedLibrary::script().codes[Entry::GetConfig] = 3;
    const LibraryExchange getConfig = library.getConfig();
    EXPECT_EQ(getConfig.parameters.baud, 4800u);
    EXPECT_EQ(getConfig.parameters.repetitions, 4294967295u);
    EXPECT_EQ(state.Timeout, 30u);
}

// Keeps starts and ends in one list, so that their order is checked as well as their number.
class RecordingWatcher final : public CallWatcher
{
public:
    void callStarting(LibraryCall call) override { events.push_back(std::string("start ") + std::string(commandName(call))); }
    void callEnded() override { events.push_back("end"); }
    std::vector<std::string> events;
};

TEST_F(LibraryCallsTest, WatcherHearsTheEndOfACallThatThrows)
{
    RecordingWatcher watcher;
    library.setWatcher(&watcher);
    // Runs inside the scripted Send, after the call has been recorded and before any out-value is
    // written. The exception must pass through send to the caller, yet the watcher must still hear
    // the end, or it would take the call for one still running.
    ScriptedLibrary::script().duringSend = [] { throw std::runtime_error("the device is gone"); };
    EXPECT_THROW(library.send(), std::runtime_error);
    EXPECT_EQ(watcher.events, (std::vector<std::string>{"start Send", "end"}));
}

} // namespace
