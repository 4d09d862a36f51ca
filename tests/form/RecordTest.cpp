// The record of every command: its rows as the scripted fake library's
// calls make them, read back through a strict CSV reader.

#include "CsvReader.h"
#include "FormFixture.h"
#include "LocalTimeText.h"
#include "MemoryFile.h"
#include "TrafficRecord.h"
#include "ZeroInsideTexts.h"

#include <chrono>
#include <map>
#include <regex>
#include <thread>

// Columns by name in a failure's message.
void PrintTo(Column column, std::ostream *out)
{
    *out << ColumnNames[static_cast<std::size_t>(column)];
}

namespace {

using ScriptedLibrary::Entry;

using Row = std::map<Column, std::string>;

class RecordTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        TrafficRecord::Opened opened =
            TrafficRecord::start(std::make_unique<MemoryFile>(file), "record.csv");
        ASSERT_NE(opened.record, nullptr);
        record = std::move(opened.record);
        form.setRecord(record.get());
    }

    // The rows after the header, each with its non-empty columns.
    std::vector<Row> rows() const
    {
        // The CSV text starts after the first three bytes of the file. With fewer than three bytes
        // substr throws, which fails the test.
        const std::optional<CsvRows> read = readCsv(std::string_view(file->bytes).substr(3));
        EXPECT_TRUE(read.has_value()) << file->bytes;
        std::vector<Row> result;
        // Starts at 1 to pass over the header. The check above does not stop the function, so the
        // loop itself must guard against an unreadable file.
        for (std::size_t r = 1; read && r < read->size(); ++r) {
            EXPECT_EQ((*read)[r].size(), ColumnCount);
            // Empty columns are left out, so comparing a Row with an expected one also proves that
            // every column not listed there is empty.
            Row row;
            for (std::size_t c = 0; c < (*read)[r].size(); ++c)
                if (!(*read)[r][c].empty())
                    row[static_cast<Column>(c)] = (*read)[r][c];
            result.push_back(row);
        }
        return result;
    }

    // A row without its time and its call's time, which the clocks decide.
    Row lastRowWithoutTime() const
    {
        std::vector<Row> all = rows();
        // back() on an empty vector is undefined; the empty row returned instead simply fails the
        // comparison.
        if (all.empty())
            return {};
        Row row = all.back();
        // Local time to the millisecond with its offset from UTC. A missing time is inserted as an
        // empty string by the brackets and fails the pattern.
        EXPECT_TRUE(std::regex_match(row[Column::Time],
                                     std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d)")))
            << row[Column::Time];
        row.erase(Column::Time);
        // Asked with contains, because a command that made no library call rightly has no call
        // time.
        if (row.contains(Column::CallTime)) {
            EXPECT_TRUE(std::regex_match(row[Column::CallTime], std::regex(R"(\d+\.\d{3})")))
                << row[Column::CallTime];
        }
        row.erase(Column::CallTime);
        return row;
    }

    // Shared with the file object that the record owns, so a test can read the bytes, or order a
    // write to fail, while the record is in use.
    std::shared_ptr<MemoryFileContents> file = std::make_shared<MemoryFileContents>();
    std::unique_ptr<TrafficRecord> record;
};

TEST_F(RecordTest, VersionRowHasTheCodeItsTextAndTheVersionAsShown)
{
    // The number and the window's text for it have separate columns, because the text loses
    // digits: 10005 is shown as 100.10.
    ScriptedLibrary::script().version = 10005;
    ScriptedLibrary::script().texts[0] = ScriptedLibrary::textCells("V po\xF8\xE1" "dku");
    click(Control::Button1);
    EXPECT_EQ(lastRowWithoutTime(), (Row{{Column::Command, "Version"},
                                         {Column::Trigger, "click"},
                                         {Column::Code, "0"},
                                         {Column::ErrorText, "V pořádku"},
                                         {Column::Version, "10005"},
                                         {Column::ShownVersion, "100.10"}}));
}

TEST_F(RecordTest, InitRowHasTheHandleReturned)
{
    // Recorded in decimal: 0x2744 is 10052. The later tests expect the same handle without
    // scripting it, as it is also the fake's default.
    ScriptedLibrary::script().handle = 0x2744;
    click(Control::Button2);
    EXPECT_EQ(lastRowWithoutTime(), (Row{{Column::Command, "Init"},
                                         {Column::Trigger, "click"},
                                         {Column::Handle, "10052"},
                                         {Column::Code, "0"},
                                         {Column::ErrorText, "text 0"}}));
}

TEST_F(RecordTest, ConfigRowsHaveTheLineParametersPassedAndReturned)
{
    openSession();
    // Read as hexadecimal, $4B0 is 1200; the row holds the value passed and not the text typed.
    window.type(Control::Edit1, "$4B0");
    window.type(Control::Edit2, "1000");
    window.type(Control::Edit3, "15");
    // A refused SetConfig must still record the parameters it passed.
    ScriptedLibrary::script().codes[Entry::SetConfig] = 7;
    click(Control::Button3);
    EXPECT_EQ(lastRowWithoutTime(), (Row{{Column::Command, "SetConfig"},
                                         {Column::Trigger, "click"},
                                         {Column::Handle, "10052"},
                                         {Column::Baud, "1200"},
                                         {Column::Timeout, "1000"},
                                         {Column::Repetitions, "15"},
                                         {Column::Code, "7"},
                                         {Column::ErrorText, "text 7"}}));
    // Different from the values set above, so the row can only hold what GetConfig returned.
    ScriptedLibrary::script().configuration = ScriptedLibrary::LineParameters{4800, 20, 1};
    click(Control::Button4);
    EXPECT_EQ(lastRowWithoutTime(), (Row{{Column::Command, "GetConfig"},
                                         {Column::Trigger, "click"},
                                         {Column::Handle, "10052"},
                                         {Column::Baud, "4800"},
                                         {Column::Timeout, "20"},
                                         {Column::Repetitions, "1"},
                                         {Column::Code, "0"},
                                         {Column::ErrorText, "text 0"}}));
}

TEST_F(RecordTest, InputErrorRowNamesTheFieldAndItsTextAndNothingIsCalled)
{
    openSession();
    window.type(Control::Edit2, "15 ms");
    click(Control::Button3);
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    // The row has neither handle nor code, since no call was made; it names the field and quotes
    // the text as typed.
    EXPECT_EQ(lastRowWithoutTime(), (Row{{Column::Command, "SetConfig"},
                                         {Column::Trigger, "click"},
                                         {Column::InputErrorField, "Timeout (1-65535 ms)"},
                                         {Column::InputErrorText, "15 ms"}}));
    // The comma and the quotes test the quoting of the CSV. Edit2 is still unreadable, but that
    // does not matter to Send, which reads only the message fields.
    window.type(Control::Edit7, "x,\"y\"");
    click(Control::Button5);
    EXPECT_EQ(lastRowWithoutTime(), (Row{{Column::Command, "Send"},
                                         {Column::Trigger, "click"},
                                         {Column::InputErrorField, "Vyslaná zpráva Příkaz"},
                                         {Column::InputErrorText, "x,\"y\""}}));
}

TEST_F(RecordTest, SendRowHasTheMessageTheReplyAndItsFourRenderings)
{
    openSession();
    window.type(Control::Edit4, "2");
    window.type(Control::Edit11, "-1");
    ScriptedLibrary::script().reply = cells({57, 48, 0, 2});
    ScriptedLibrary::script().statusRegister = 0x1A3;
    ScriptedLibrary::script().rxStatus = 256;
    ScriptedLibrary::script().texts[256] = ScriptedLibrary::textCells("Nic nep\xF8i\x9Alo");
    click(Control::Button5);
    // Numbers are recorded as unsigned decimals, so the register's 0x1A3 is 419 and the -1 typed
    // into D4 is 4294967295. The four Shown columns repeat the panels' texts, down to the space at
    // the end of the decimals.
    EXPECT_EQ(lastRowWithoutTime(),
              (Row{{Column::Command, "Send"},          {Column::Trigger, "click"},
                   {Column::Handle, "10052"},          {Column::SentAddress, "2"},
                   {Column::SentFunction, "200"},      {Column::SentPeripheral, "0"},
                   {Column::SentCommand, "0"},         {Column::SentD1, "0"},
                   {Column::SentD2, "0"},              {Column::SentD3, "0"},
                   {Column::SentD4, "4294967295"},     {Column::Code, "0"},
                   {Column::ErrorText, "text 0"},       {Column::ReplyD1, "57"},
                   {Column::ReplyD2, "48"},            {Column::ReplyD3, "0"},
                   {Column::ReplyD4, "2"},             {Column::StatusRegister, "419"},
                   {Column::ReceiveStatus, "256"},     {Column::ReceiveStatusText, "Nic nepřišlo"},
                   {Column::ShownDecimals, "57 48 0 2 "}, {Column::ShownDWord, "02003039h"},
                   {Column::ShownReal, "123.45"},      {Column::ShownString, "90"}}));
}

TEST_F(RecordTest, ReplyCharactersAreRecordedAsShownUpToTheFirstZero)
{
    openSession();
    // The zero cell ends the text after the O, although more characters follow.
    ScriptedLibrary::script().reply = cells({'O', 0, 'K', '!'});
    click(Control::Button5);
    EXPECT_EQ(rows().back()[Column::ShownString], "O");
}

// The window shows a text up to its zero character, and a raw zero byte
// would end many a spreadsheet's import.
TEST_F(RecordTest, LibraryTextsAreRecordedAsShownUpToTheirFirstZeroCharacter)
{
    openSession();
    scriptTextsWithAZeroInside();
    click(Control::Button5);
    EXPECT_EQ(shown(Control::Label15), "0 - OK");
    const Row row = rows().back();
    EXPECT_EQ(row.at(Column::ErrorText), "OK");
    EXPECT_EQ(row.at(Column::ReceiveStatusText), "OK");
    EXPECT_EQ(file->bytes.find('\0'), std::string::npos);
}

TEST_F(RecordTest, LibraryTextsComeBackUnchangedThroughTheCsv)
{
    // Holds what a CSV writer can trip over: a comma, quotes, both kinds of line break, a
    // semicolon, an equals sign at the start of a line, and two Windows-1250 bytes that must come
    // back as čá.
    const std::string nasty = "Chyba, \"linka\"\r\n<b>&amp;</b>\n=1+1; \xE8\xE1st";
    ScriptedLibrary::script().codes[Entry::Version] = 12;
    ScriptedLibrary::script().texts[12] = ScriptedLibrary::textCells(nasty);
    click(Control::Button1);
    EXPECT_EQ(rows().back()[Column::ErrorText],
              "Chyba, \"linka\"\r\n<b>&amp;</b>\n=1+1; část");
}

TEST_F(RecordTest, RepeatRowsSayWhatStartedEachSend)
{
    // Opening the session clears the fake's calls but not the record, so Init is the first row.
    openSession();
    click(Control::Button7);
    form.tick();
    form.tick();
    click(Control::Button7);
    std::vector<std::pair<std::string, std::string>> commands;
    // The rows are not const because the brackets may insert. A row without a trigger would give
    // an empty string and fail the comparison below.
    for (Row &row : rows())
        commands.emplace_back(row[Column::Command], row[Column::Trigger]);
    EXPECT_EQ(commands, (std::vector<std::pair<std::string, std::string>>{
                            {"Init", "click"},
                            {"Repeat on", "click"},
                            {"Send", "tick"},
                            {"Send", "tick"},
                            {"Repeat off", "click"}}));
}

TEST_F(RecordTest, DoneRowsHaveTheHandlePassedAndKonecsDoneHasNoTextAsked)
{
    openSession();
    click(Control::Button6);
    EXPECT_EQ(lastRowWithoutTime(), (Row{{Column::Command, "Done"},
                                         {Column::Trigger, "click"},
                                         {Column::Handle, "10052"},
                                         {Column::Code, "0"},
                                         {Column::ErrorText, "text 0"}}));
    // Button6 has closed the first session, and Konec calls Done only for an open one, so a second
    // is needed.
    openSession();
    ScriptedLibrary::script().codes[Entry::Done] = 3;
    click(Control::Button8);
    // Closing by Konec asks for no text, and the record must not ask for one on its own; the
    // expected row therefore has the code 3 but no error text.
    EXPECT_EQ(ScriptedLibrary::entries(), std::vector{Entry::Done}) << "no call for the record";
    EXPECT_EQ(lastRowWithoutTime(), (Row{{Column::Command, "Done"},
                                         {Column::Trigger, "Konec"},
                                         {Column::Handle, "10052"},
                                         {Column::Code, "3"}}));
}

// Only a command that reaches the library has a call to time, and the time
// covers the call: the fake's send takes 3 ms.
TEST_F(RecordTest, RowsOfLibraryCallsCarryTheCallsTime)
{
    openSession();
    ScriptedLibrary::script().sendDuration = std::chrono::milliseconds(3);
    click(Control::Button5);
    // Two clicks turn the repeat on and off again with no tick between them, which gives two rows
    // without a library call.
    click(Control::Button7);
    click(Control::Button7);
    // An unreadable timeout stops SetConfig before the library, so its row must have no call time.
    window.type(Control::Edit2, "15 ms");
    click(Control::Button3);
    click(Control::Button8);
    std::vector<std::pair<std::string, bool>> timed;
    for (Row &row : rows())
        timed.emplace_back(row[Column::Command], row.contains(Column::CallTime));
    EXPECT_EQ(timed, (std::vector<std::pair<std::string, bool>>{{"Init", true},
                                                                 {"Send", true},
                                                                 {"Repeat on", false},
                                                                 {"Repeat off", false},
                                                                 {"SetConfig", false},
                                                                 {"Done", true}}));
    // Row 0 is Init and row 1 the Send. The column is in milliseconds, and a missing one makes
    // at() throw.
    EXPECT_GE(std::stod(rows()[1].at(Column::CallTime)), 3.0);
}

// The time as a row writes it, for comparing with a row's.
std::string timeTextNow()
{
    // Times are compared as strings. That works because every part has a fixed width, from the
    // year down to the millisecond, as long as the offset from UTC stays the same.
    return iso8601Text(localTime(std::chrono::system_clock::now()));
}

// Returns once the time written in a row has moved on from what it is now.
void waitForTheNextMillisecond()
{
    const std::string now = timeTextNow();
    // The text changes once a millisecond, so the wait is short and yielding is enough.
    while (timeTextNow() == now)
        std::this_thread::yield();
}

TEST_F(RecordTest, RowTimesFollowTheCommands)
{
    click(Control::Button1);
    // Without the wait both rows could fall into one millisecond and carry equal times.
    waitForTheNextMillisecond();
    click(Control::Button1);
    const std::vector<Row> all = rows();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_LT(all[0].at(Column::Time), all[1].at(Column::Time));
}

TEST_F(RecordTest, RowTimeIsWhenTheCommandStarted)
{
    openSession();
    std::string duringTheCall;
    // The wait before the sample makes a time taken at the start strictly earlier than it. The
    // wait after it makes a time taken once the call has returned strictly later, so the
    // comparison below tells the two apart.
    ScriptedLibrary::script().duringSend = [&] {
        waitForTheNextMillisecond();
        duringTheCall = timeTextNow();
        waitForTheNextMillisecond();
    };
    click(Control::Button5);
    EXPECT_LT(rows().back().at(Column::Time), duringTheCall);
}

TEST_F(RecordTest, FailedWriteShowsOneErrorAndTheWindowGoesOn)
{
    openSession();
    file->failFromWrite = file->writes + 2;
    click(Control::Button7);
    form.tick();
    form.tick();
    click(Control::Button7);
    click(Control::Button1);
    ASSERT_EQ(window.errorBoxes.size(), 1u);
    EXPECT_NE(window.errorBoxes[0].find("record.csv"), std::string::npos);
    EXPECT_NE(window.errorBoxes[0].find("No space left on device"), std::string::npos);
    const std::vector<Row> kept = rows();
    ASSERT_EQ(kept.size(), 2u) << "Init and Repeat on";
    EXPECT_EQ(kept.back().at(Column::Command), "Repeat on");
    EXPECT_NE(window.errorBoxes[0].find("rows of all commands from 20"), std::string::npos);
    EXPECT_EQ(ScriptedLibrary::entries(),
              (std::vector{Entry::Send, Entry::Error, Entry::Error, Entry::Send, Entry::Error,
                           Entry::Error, Entry::Version, Entry::Error}));
    EXPECT_EQ(shown(Control::Label13), "1.00") << "the window goes on";
}

TEST_F(RecordTest, RecordAddsNoLibraryCall)
{
    openSession();
    click(Control::Button5);
    click(Control::Button4);
    // The record takes its texts from the lookups the window makes anyway: two after Send and one
    // after GetConfig.
    EXPECT_EQ(ScriptedLibrary::entries(), (std::vector{Entry::Send, Entry::Error, Entry::Error,
                                                   Entry::GetConfig, Entry::Error}));
}

} // namespace
