// A call the device library does not complete, in the call itself or in a
// text asked after it: the exchange is left unfinished, with what it passed
// and no value the library would have returned, and its record row has no
// code and the failure as its text.

#include "Cells.h"
#include "ExchangeRecord.h"
#include "FailingLibrary.h"
#include "LibraryCalls.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

using ScriptedLibrary::Entry;

// The text the failing library throws, expected unchanged in the exchange and in its record row.
constexpr const char *Crash = "the device library crashed (SIGSEGV) during Send";

// One call and the point at which the library gives up during it.
struct FailureCase
{
    const char *name;
    std::function<LibraryExchange(LibraryCalls &)> call;
    Entry failing;
    // Which call of that entry point fails, counted from 1; calls of other entry points do not
    // count.
    int at;
    // What the scripted library was called for, the failing call last.
    std::vector<Entry> entries;
    // The record row's columns beside the time, command, trigger, call time
    // and text every unfinished row has.
    std::set<Column> passed;
};

// Lets GoogleTest name the case in its messages instead of dumping the bytes of the struct.
void PrintTo(const FailureCase &failure, std::ostream *out)
{
    *out << failure.name;
}

class WatchedCalls final : public CallWatcher
{
public:
    void callStarting(LibraryCall) override { ++started; }
    void callEnded() override { ++ended; }
    int started = 0;
    int ended = 0;
};

// A send takes its time before it fails, as a library that hangs until its
// limit is given up on does.
constexpr std::chrono::milliseconds SendTime{20};

// The failing library forwards a call to the scripted one before it throws, so the out-values may
// already be written when the failure arrives. SetUp therefore scripts values that would show up
// in the exchange if they were not discarded.
class UnfinishedExchange : public ::testing::TestWithParam<FailureCase>
{
protected:
    void SetUp() override
    {
        ScriptedLibrary::reset();
        library.setWatcher(&watched);
        ScriptedLibrary::Script &script = ScriptedLibrary::script();
        script.sendDuration = SendTime;
        // Differs from the 9600, 200 and 2 in the state, so returned parameters cannot be mistaken
        // for passed ones.
        script.configuration = ScriptedLibrary::LineParameters{4800, 30, 1};
        script.reply = cells({57, 48, 0, 2});
        script.statusRegister = 3;
        script.rxStatus = 0;
        state.DeviceHandle = 10052;
        state.Baud = 9600;
        state.Timeout = 200;
        state.Retries = 2;
        state.TxMessage = cells({2, 200, 0, 0, 1, 2, 3, 4});
    }

    ProgramState state;
    FailingLibrary failing{GetParam().failing, GetParam().at, Crash};
    // Holds on to the state and the failing library, which are declared first and so outlive it.
    LibraryCalls library{state, failing};
    WatchedCalls watched;
};

// A column counts as filled when its text is not empty, so a passed 0 written as "0" counts too.
std::set<Column> filledColumns(const RecordRow &row)
{
    std::set<Column> filled;
    for (std::size_t c = 0; c < ColumnCount; ++c)
        if (!row[static_cast<Column>(c)].empty())
            filled.insert(static_cast<Column>(c));
    return filled;
}

TEST_P(UnfinishedExchange, KeepsWhatItPassedAndNothingReturned)
{
    const LibraryExchange exchange = GetParam().call(library);
    EXPECT_EQ(ScriptedLibrary::entries(), GetParam().entries);
    // After a failure no further text may be asked for, since the library's process is gone.
    EXPECT_EQ(failing.callsAfterTheFailure(), 0);
    ASSERT_FALSE(exchange.finished());
    EXPECT_EQ(exchange.libraryFailure, Crash);
    // Stays empty even where the code's own text had arrived, as when only the receive status's
    // text fails.
    EXPECT_EQ(exchange.errorText, "");
    // The scripted library answers version 100 by default, so 0 shows that the written value was
    // dropped.
    EXPECT_EQ(exchange.version, 0u);
    EXPECT_EQ(exchange.shownVersion, "");
    EXPECT_FALSE(exchange.replyWritten);
    EXPECT_EQ(exchange.reply, (ReplyData{}));
    EXPECT_EQ(exchange.statusRegister, 0u);
    EXPECT_EQ(exchange.shown.real, "");
    EXPECT_EQ(watched.started, 1);
    // Exactly one start and one end, also when the failure comes in a text request after the call
    // itself.
    EXPECT_EQ(watched.ended, 1) << "a failed call has ended too";
    if (exchange.entry == LibraryCall::Send) {
        EXPECT_EQ(exchange.sent, (std::array<uint32_t, 8>{2, 200, 0, 0, 1, 2, 3, 4}));
        // The scripted Send sleeps for SendTime before it returns, so a shorter time would mean
        // that the failure lost the measurement.
        EXPECT_GE(exchange.callTime, SendTime) << "how long the library ran";
    }
    // SetConfig passes its parameters in, so they are known whatever happens. GetConfig would
    // receive them from the library, so the scripted 4800 must not appear.
    if (exchange.entry == LibraryCall::SetConfig) {
        EXPECT_EQ(exchange.parameters.baud, 9600u);
    } else {
        EXPECT_EQ(exchange.parameters.baud, 0u) << "none came back";
    }

    const RecordRow row = exchangeRow(exchange, "step 3");
    std::set<Column> filled = GetParam().passed;
    filled.insert({Column::Time, Column::Command, Column::Trigger, Column::CallTime,
                   Column::ErrorText});
    // Compares the whole set, so a column filled by mistake fails the test just as a missing one
    // does.
    EXPECT_EQ(filledColumns(row), filled);
    EXPECT_EQ(row[Column::Code], "") << "an unfinished call has no code";
    EXPECT_EQ(row[Column::ErrorText], Crash);
}

const std::set<Column> Sent{Column::Handle,         Column::SentAddress, Column::SentFunction,
                            Column::SentPeripheral, Column::SentCommand, Column::SentD1,
                            Column::SentD2,         Column::SentD3,      Column::SentD4};

// For SendsReceiveStatusText the 2 lets the first Error call, for the return code, succeed and
// fails the second. VersionsText and InitsText fail after the main call has returned, and the
// exchange still counts as unfinished.
INSTANTIATE_TEST_SUITE_P(
    Calls, UnfinishedExchange,
    ::testing::Values(
        FailureCase{"Version", &LibraryCalls::version, Entry::Version, 1, {Entry::Version}, {}},
        FailureCase{"VersionsText", &LibraryCalls::version, Entry::Error, 1,
                    {Entry::Version, Entry::Error}, {}},
        FailureCase{"InitsText", &LibraryCalls::init, Entry::Error, 1,
                    {Entry::Init, Entry::Error}, {Column::Handle}},
        FailureCase{"SetConfig", &LibraryCalls::setConfig, Entry::SetConfig, 1,
                    {Entry::SetConfig},
                    {Column::Handle, Column::Baud, Column::Timeout, Column::Repetitions}},
        FailureCase{"GetConfig", &LibraryCalls::getConfig, Entry::GetConfig, 1,
                    {Entry::GetConfig}, {Column::Handle}},
        FailureCase{"Send", &LibraryCalls::send, Entry::Send, 1, {Entry::Send}, Sent},
        FailureCase{"SendsReceiveStatusText", &LibraryCalls::send, Entry::Error, 2,
                    {Entry::Send, Entry::Error, Entry::Error}, Sent},
        FailureCase{"Done", &LibraryCalls::done, Entry::Done, 1, {Entry::Done}, {Column::Handle}},
        FailureCase{"ClosingDone", &LibraryCalls::closingDone, Entry::Done, 1, {Entry::Done},
                    {Column::Handle}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
