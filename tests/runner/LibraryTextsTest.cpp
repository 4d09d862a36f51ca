// What the runner's outputs keep of a library call: its texts as the window
// shows them, and the session it opened.

#include "CsvReader.h"
#include "RecordRow.h"
#include "RunnerFixture.h"
#include "ZeroInsideTexts.h"

namespace {

using LibraryTexts = RunnerFixture;

using ScriptedLibrary::Entry;

constexpr const char *OneSend = R"(
[[step]]
call = "init"

[[step]]
call = "send"
message = [1, 200, 0, 0, 0, 0, 0, 0]
expect = { rx_status = 7 }
)";

// No report may hold more of a library text than the window shows, nor a
// zero byte.
TEST_F(LibraryTexts, LibraryTextsEndAtTheirFirstZeroCharacterInEveryReport)
{
    scriptTextsWithAZeroInside();
    ASSERT_EQ(run(OneSend, {"--jsonl", path("run.jsonl"), "--record", path("run.csv")}), 0)
        << terminal << errorOutput;

    const std::string jsonl = read("run.jsonl");
    const std::string record = read("run.csv");
    EXPECT_EQ(jsonl.find('\0'), std::string::npos);
    EXPECT_EQ(record.find('\0'), std::string::npos);
    nlohmann::json send;
    for (const nlohmann::json &line : jsonLines("run.jsonl"))
        if (line.at("type") == "exchange" && line.at("call") == "send")
            send = line;
    ASSERT_FALSE(send.is_null()) << jsonl;
    EXPECT_EQ(send.at("code_text"), "OK");
    EXPECT_EQ(send.at("rx_status_text"), "OK");
    EXPECT_EQ(send.at("shown").at("string"), "A");

    const std::optional<CsvRows> rows = readCsv(std::string_view(record).substr(3));
    ASSERT_TRUE(rows.has_value());
    const std::vector<std::string> &sendRow = rows->at(2);
    EXPECT_EQ(sendRow.at(std::size_t(Column::ErrorText)), "OK");
    EXPECT_EQ(sendRow.at(std::size_t(Column::ReceiveStatusText)), "OK");
    EXPECT_EQ(sendRow.at(std::size_t(Column::ShownString)), "A");
}

// The session the first Init opened is still the one closed at the end.
TEST_F(LibraryTexts, SecondInitThatFailsLeavesTheOpenSessionToBeClosed)
{
    ScriptedLibrary::script().handle = 0x2744;
    ScriptedLibrary::script().nextCodes[Entry::Init] = {0, 5};
    ASSERT_EQ(run(R"(
[[step]]
call = "init"

[[step]]
call = "init"
expect = { code = 5 }
)", {"--jsonl", path("run.jsonl")}),
              0)
        << terminal;
    std::vector<uint32_t> doneHandles;
    for (const ScriptedLibrary::Call &call : ScriptedLibrary::calls())
        if (call.entry == Entry::Done)
            doneHandles.push_back(call.handle);
    EXPECT_EQ(doneHandles, std::vector<uint32_t>{0x2744});
    EXPECT_EQ(jsonLines("run.jsonl").back().at("closing_done").at("handle"), 0x2744);
}

} // namespace
