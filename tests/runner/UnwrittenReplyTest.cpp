// A send whose library returns without writing its reply: told from one
// that wrote a reply, failed for it, and shown without values.

#include "RunnerScripts.h"
#include "UnwrittenReply.h"

#include <algorithm>
#include <array>
#include <regex>
#include <sstream>

namespace {

constexpr const char *ReplyFields[] = {"reply", "status", "rx_status", "rx_status_text", "shown"};

// Three sends to the meter, with limits on every value the reply has.
constexpr const char *ThreeSends = R"([[step]]
call = "init"
[[step]]
call = "send"
message = [2, 200, 0, 0, 0, 0, 0, 0]
count = 3
interval = 0
[step.expect]
CODE
rx_status = 0
status = 3
d1 = 57
real = { min = 120.0 }
string = "90"
)";

std::string threeSends(const std::string &code)
{
    std::string sequence = ThreeSends;
    return sequence.replace(sequence.find("CODE"), 4, code);
}

class UnwrittenReply : public RunnerFixture
{
protected:
    // The meter answers the first send; the sends after it write nothing.
    void scriptAReplyOnlyFirst()
    {
        scriptTheMeter();
        ScriptedLibrary::script().duringSend = [this] {
            if (++m_sends > 1)
                ScriptedLibrary::script().sendWritesNothing = true;
        };
    }

    std::vector<json> sends(const std::string &log) const
    {
        std::vector<json> found;
        for (const json &line : jsonLines(log))
            if (line.at("type") == "exchange" && line.at("call") == "send")
                found.push_back(line);
        return found;
    }

    // The record's rows, each split at its commas: no field of these runs
    // holds a comma or a quote.
    std::vector<std::vector<std::string>> recordRows(const std::string &name) const
    {
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines(read(name));
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::vector<std::string> fields;
            std::istringstream row(line);
            for (std::string field; std::getline(row, field, ',');)
                fields.push_back(field);
            if (!line.empty() && line.back() == ',')
                fields.emplace_back();
            rows.push_back(fields);
        }
        return rows;
    }

private:
    int m_sends = 0;
};

TEST_F(UnwrittenReply, SendWithTheExpectedCodeFailsForItAloneAndShowsNoValues)
{
    scriptAReplyOnlyFirst();
    ASSERT_EQ(run(threeSends("code = 0"),
                  {"--jsonl", path("run.jsonl"), "--record", path("run.csv"), "--html",
                   path("during.html")}),
              AStepFailed)
        << terminal << errorOutput;
    const std::vector<json> lines = sends("run.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].at("reasons"), json::array()) << lines[0];
    EXPECT_EQ(lines[0].at("reply"), json({57, 48, 0, 2}));
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(lines[i].at("verdict"), "fail");
        EXPECT_EQ(lines[i].at("code"), 0);
        EXPECT_EQ(lines[i].at("reasons"), json({"the library wrote no reply"})) << lines[i];
        for (const char *field : ReplyFields) {
            ASSERT_TRUE(lines[i].contains(field)) << field;
            EXPECT_TRUE(lines[i].at(field).is_null()) << field << ": " << lines[i];
        }
    }
    EXPECT_NE(terminal.find("    exchange 2: the library wrote no reply\n"), std::string::npos)
        << terminal;

    const std::vector<std::vector<std::string>> rows = recordRows("run.csv");
    const std::vector<std::string> &header = rows.at(0);
    const auto column = [&](const std::string &name) {
        return std::size_t(std::find(header.begin(), header.end(), name) - header.begin());
    };
    std::vector<const std::vector<std::string> *> sendRows;
    for (const auto &row : rows)
        if (row.size() == header.size() && row[column("command")] == "Send")
            sendRows.push_back(&row);
    ASSERT_EQ(sendRows.size(), 3u);
    EXPECT_EQ((*sendRows[0])[column("reply D1")], "57");
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ((*sendRows[i])[column("sent Adresa")], "2");
        for (const char *empty : {"reply D1", "reply D4", "Status registr", "Status příjmu",
                                  "Status příjmu text", "shown D1 D2 D3 D4", "shown String"})
            EXPECT_EQ((*sendRows[i])[column(empty)], "") << empty;
    }

    // The report made from the log reads the sends without values back as
    // the run had them: shaded, their values not drawn.
    const std::string during = read("during.html");
    EXPECT_NE(during.find("no reply"), std::string::npos);
    EXPECT_EQ(pageFromLog("run.jsonl"), withoutWritingTime(during));
}

TEST_F(UnwrittenReply, SendWithAnotherCodeFailsByItsCodeAloneAndShowsNoValues)
{
    scriptAReplyOnlyFirst();
    ScriptedLibrary::script().nextCodes[Entry::Send] = {0, 10, 10};
    ASSERT_EQ(run(threeSends("code = 0"), {"--jsonl", path("run.jsonl")}), AStepFailed)
        << terminal << errorOutput;
    const std::vector<json> lines = sends("run.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].at("reasons"), json::array()) << lines[0];
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(lines[i].at("reasons"), json({"code 10 is not 0: text 10"})) << lines[i];
        for (const char *field : ReplyFields)
            EXPECT_TRUE(lines[i].at(field).is_null()) << field << ": " << lines[i];
    }
}

// Only a send that left every one of them as it was lent brought no reply:
// one that repeats the lent value in some is held to its limits as any
// other, whatever it repeats.
struct PartReplyCase
{
    const char *what;
    std::array<uint32_t, 4> reply;
    uint32_t statusRegister;
    uint32_t rxStatus;
    const char *expect;
    std::string reason;   // empty when the send passes
};

TEST_F(UnwrittenReply, ReplyRepeatingTheLentValueInSomeIsHeldToItsLimits)
{
    constexpr uint32_t P = ReplyPattern;
    const PartReplyCase cases[] = {
        {"lent value in d1 alone, d2 met", {P, 48, 0, 2}, 3, 0, "d2 = 48", ""},
        {"lent value in d1 alone, d1 missed", {P, 48, 0, 2}, 3, 0, "d1 = 57",
         "d1 " + std::to_string(P) + " is not 57"},
        {"lent value in every cell but the receive status", {P, P, P, P}, P, 0, "rx_status = 0",
         ""},
        {"lent value in every cell but the status register", {P, P, P, P}, 3, P,
         "rx_status = 0", "rx_status " + std::to_string(P) + " is not 0"},
        {"lent value in the receive status alone", {57, 48, 0, 2}, 3, P, "d1 = 57", ""},
    };
    for (const PartReplyCase &c : cases) {
        SCOPED_TRACE(c.what);
        resetLibrary();
        ScriptedLibrary::Script &script = ScriptedLibrary::script();
        script.reply = cells({c.reply[0], c.reply[1], c.reply[2], c.reply[3]});
        script.statusRegister = c.statusRegister;
        script.rxStatus = c.rxStatus;
        const std::string sequence = std::string("[[step]]\ncall = \"init\"\n[[step]]\n")
                                     + MeterSend + "expect = { " + c.expect + " }\n";
        const bool passes = c.reason.empty();
        ASSERT_EQ(run(sequence, {"--jsonl", path("run.jsonl")}),
                  passes ? EveryStepPassed : AStepFailed)
            << terminal << errorOutput;
        const json send = sends("run.jsonl").at(0);
        EXPECT_EQ(send.at("reply"), json(c.reply)) << send;
        EXPECT_EQ(send.at("status"), c.statusRegister);
        EXPECT_EQ(send.at("rx_status"), c.rxStatus);
        EXPECT_EQ(send.at("reasons"), passes ? json::array() : json({c.reason})) << send;
    }
}

} // namespace
