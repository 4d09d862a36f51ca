// The record's row of each library call: which columns each command fills,
// for the window and the runner alike.

#include "ExchangeRecord.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// An exchange with every value set, so that a row shows by its filled
// columns which of them its command writes.
LibraryExchange everythingSet(LibraryCall entry)
{
    // The reply and the sent message hold zeros on purpose: a zero is a value and must still fill
    // its column, so only an unwritten column is empty.
    LibraryExchange exchange;
    exchange.entry = entry;
    exchange.startedAt = std::chrono::system_clock::now();
    exchange.callTime = std::chrono::microseconds(23120);
    exchange.code = 7;
    exchange.errorText = "Chyba";
    exchange.handle = 10052;
    exchange.version = 100;
    exchange.shownVersion = "1.00";
    exchange.parameters = {9600, 15, 2};
    exchange.sent = {2, 200, 0, 0, 1, 2, 3, 4};
    exchange.reply = {57, 48, 0, 2};
    exchange.statusRegister = 3;
    exchange.rxStatus = 256;
    exchange.rxStatusText = "Zařízení neodpovídá";
    exchange.shown = {"57 48 0 2 ", "02003039h", "123.45", "90", "03h"};
    return exchange;
}

// Walks the columns by number, which relies on the Column values running from 0 to ColumnCount - 1
// without gaps.
std::set<Column> filledColumns(const RecordRow &row)
{
    std::set<Column> filled;
    for (std::size_t c = 0; c < ColumnCount; ++c)
        if (!row[static_cast<Column>(c)].empty())
            filled.insert(static_cast<Column>(c));
    return filled;
}

// The columns common to the expected rows. SendColumns calls with() while the file's constants are
// being initialised, so this set must stay defined above it.
const std::set<Column> Every = {Column::Time, Column::Command, Column::Trigger, Column::Code,
                                Column::CallTime};

std::set<Column> with(std::set<Column> more)
{
    more.insert(Every.begin(), Every.end());
    return more;
}

// The expected set is exact: a column filled without being listed fails the test just as a missing
// one does.
struct RowCase
{
    LibraryCall entry;
    bool codeTextAsked;
    std::set<Column> filled;
};

class ExchangeRow : public ::testing::TestWithParam<RowCase>
{
};

// The error text is set in the exchange even where codeTextAsked is false, so an empty ErrorText
// column shows that the row goes by the flag and not by the text. The call time of 23120
// microseconds is written in milliseconds with three decimals, "23.120".
TEST_P(ExchangeRow, FillsTheColumnsOfItsCommand)
{
    LibraryExchange exchange = everythingSet(GetParam().entry);
    exchange.codeTextAsked = GetParam().codeTextAsked;
    const RecordRow row = exchangeRow(exchange, "step 5");
    EXPECT_EQ(filledColumns(row), GetParam().filled);
    EXPECT_EQ(row[Column::Command], commandName(GetParam().entry));
    EXPECT_EQ(row[Column::Trigger], "step 5");
    EXPECT_EQ(row[Column::CallTime], "23.120");
}

const std::set<Column> SendColumns = with(
    {Column::Handle, Column::ErrorText, Column::SentAddress, Column::SentFunction,
     Column::SentPeripheral, Column::SentCommand, Column::SentD1, Column::SentD2, Column::SentD3,
     Column::SentD4, Column::ReplyD1, Column::ReplyD2, Column::ReplyD3, Column::ReplyD4,
     Column::StatusRegister, Column::ReceiveStatus, Column::ReceiveStatusText,
     Column::ShownDecimals, Column::ShownDWord, Column::ShownReal, Column::ShownString});

// Done appears twice, with and without its code's text asked for; the two rows differ only in the
// ErrorText column.
INSTANTIATE_TEST_SUITE_P(
    Commands, ExchangeRow,
    ::testing::Values(
        RowCase{LibraryCall::Version, true,
                with({Column::ErrorText, Column::Version, Column::ShownVersion})},
        RowCase{LibraryCall::Init, true, with({Column::Handle, Column::ErrorText})},
        RowCase{LibraryCall::SetConfig, true,
                with({Column::Handle, Column::ErrorText, Column::Baud, Column::Timeout,
                      Column::Repetitions})},
        RowCase{LibraryCall::GetConfig, true,
                with({Column::Handle, Column::ErrorText, Column::Baud, Column::Timeout,
                      Column::Repetitions})},
        RowCase{LibraryCall::Send, true, SendColumns},
        RowCase{LibraryCall::Done, true, with({Column::Handle, Column::ErrorText})},
        RowCase{LibraryCall::Done, false, with({Column::Handle})}));

// The values come through as decimal numbers or unchanged texts. The last of the eight sent
// values, 4, lands in SentD4, which ties the order of the array to the order of the columns.
TEST(ExchangeRowValues, AreWrittenAsTheLibraryPassedThem)
{
    const RecordRow row = exchangeRow(everythingSet(LibraryCall::Send), "tick");
    EXPECT_EQ(row[Column::Handle], "10052");
    EXPECT_EQ(row[Column::SentD4], "4");
    EXPECT_EQ(row[Column::ReceiveStatus], "256");
    EXPECT_EQ(row[Column::ReceiveStatusText], "Zařízení neodpovídá");
    EXPECT_EQ(row[Column::ShownReal], "123.45");
}

TEST(InputErrorRow, NamesTheFieldAndKeepsItsTextUpToAZeroCharacter)
{
    // An octal escape takes at most three digits, so "1\0002" is '1', a zero character and '2'.
    // The explicit length of 3 carries all of them into the call, and the row keeps only the "1"
    // before the zero.
    const RecordRow row = inputErrorRow(std::chrono::system_clock::now(), "Send", "tick",
                                        "Vyslaná zpráva D2", std::string_view("1\0002", 3));
    EXPECT_EQ(row[Column::Command], "Send");
    EXPECT_EQ(row[Column::InputErrorField], "Vyslaná zpráva D2");
    EXPECT_EQ(row[Column::InputErrorText], "1");
    EXPECT_EQ(row[Column::Code], "") << "no call was made";
}

} // namespace
