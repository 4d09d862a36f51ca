// --code-page: a library whose texts are in another code page than the
// system's is read by that one, in every report, the same on every system.

#include "CsvReader.h"
#include "RecordRow.h"
#include "RunnerFixture.h"

namespace {

class LibraryCodePage : public RunnerFixture
{
protected:
    // The log's first exchange of CALL; null when there is none.
    nlohmann::json exchangeOf(const std::string &log, const std::string &call)
    {
        for (const nlohmann::json &line : jsonLines(log))
            if (line.at("type") == "exchange" && line.at("call") == call)
                return line;
        ADD_FAILURE() << "no " << call << " in " << read(log);
        return nlohmann::json::object();
    }
};

constexpr const char *OneSend = R"(
[[step]]
call = "init"

[[step]]
call = "send"
message = [1, 2, 3, 4, 5, 6, 7, 8]
expect = { rx_status = 7 }
)";

// "Funkce proběhla úspěšně" and "Žluť" as a Czech library writes them, in
// Windows-1250; ť (9D) is a byte Windows-1252 leaves undefined.
const std::string CzechText = "Funkce prob\xEChla \xFAsp\xEC\x9An\xEC";
const TCellBuffer CzechReply = cells({0x8E, 'l', 'u', 0x9D});

struct CodePageCase
{
    const char *name;
    std::vector<std::string> options;
    const char *codeText;   // as Python's codecs decode CzechText
    const char *replyText;  // as Windows decodes CzechReply
};

void PrintTo(const CodePageCase &c, std::ostream *out)
{
    *out << c.name;
}

class EachCodePage : public LibraryCodePage, public ::testing::WithParamInterface<CodePageCase>
{};

// The text of the code, of the receive status and the reply's characters,
// in the log and in the record.
TEST_P(EachCodePage, DecodesTheLibrarysTextsAndTheReplyInEveryReport)
{
    ScriptedLibrary::Script &script = ScriptedLibrary::script();
    script.texts[0] = ScriptedLibrary::textCells(CzechText);
    script.rxStatus = 7;
    script.texts[7] = ScriptedLibrary::textCells(CzechText);
    script.reply = CzechReply;
    std::vector<std::string> options = GetParam().options;
    for (const char *report : {"--jsonl", "run.jsonl", "--record", "run.csv"})
        options.push_back(report[0] == '-' ? report : path(report));
    ASSERT_EQ(run(OneSend, options), 0) << terminal << errorOutput;

    const nlohmann::json send = exchangeOf("run.jsonl", "send");
    EXPECT_EQ(send.at("code_text"), GetParam().codeText);
    EXPECT_EQ(send.at("rx_status_text"), GetParam().codeText);
    EXPECT_EQ(send.at("shown").at("string"), GetParam().replyText);

    const std::optional<CsvRows> rows = readCsv(std::string_view(read("run.csv")).substr(3));
    ASSERT_TRUE(rows.has_value());
    const std::vector<std::string> &sendRow = rows->at(2);
    EXPECT_EQ(sendRow.at(std::size_t(Column::ErrorText)), GetParam().codeText);
    EXPECT_EQ(sendRow.at(std::size_t(Column::ShownString)), GetParam().replyText);
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, EachCodePage,
    ::testing::Values(
        // The tests' Windows runs on a Czech system, as Linux decodes.
        CodePageCase{"SystemsByDefault", {}, "Funkce proběhla úspěšně", "Žluť"},
        CodePageCase{"Czech", {"--code-page", "1250"}, "Funkce proběhla úspěšně", "Žluť"},
        CodePageCase{"WesternEuropean", {"--code-page", "1252"}, "Funkce probìhla úspìšnì",
                     "Žlu\u009D"},
        CodePageCase{"Cyrillic", {"--code-page", "1251"}, "Funkce probмhla ъspмљnм", "Ћluќ"},
        CodePageCase{"DosRussian", {"--code-page=866"}, "Funkce probьhla ·spьЪnь", "ОluЭ"}),
    [](const auto &info) { return std::string(info.param.name); });

// A byte the code page leaves undefined is what Windows makes of it, also
// where the system's own converter refuses it (Thai DB, Greek AA).
TEST_F(LibraryCodePage, UndefinedBytesDecodeAsWindowsDecodesThem)
{
    ScriptedLibrary::script().texts[0] = ScriptedLibrary::textCells("A\xDB" "B");
    ScriptedLibrary::script().reply = cells({0xAA, 'x', 0, 0});
    ScriptedLibrary::script().rxStatus = 7;
    ASSERT_EQ(run(OneSend, {"--code-page", "874", "--jsonl", path("thai.jsonl")}), 0)
        << errorOutput;
    ASSERT_EQ(run(OneSend, {"--code-page", "1253", "--jsonl", path("greek.jsonl")}), 0)
        << errorOutput;

    EXPECT_EQ(exchangeOf("thai.jsonl", "init").at("code_text"), "A\uF8C1B");
    EXPECT_EQ(exchangeOf("greek.jsonl", "send").at("shown").at("string"), "\uF8F9x");
}

// A code page that is not a single-byte one of the list, or no number, is
// refused before the library is loaded and any file is made.
TEST_F(LibraryCodePage, OtherCodePagesAreRefusedBeforeAnything)
{
    for (const char *number : {"932", "65001", "0", "1249", "1250x", "", "-1250", "4294968546"}) {
        SCOPED_TRACE(number);
        resetLibrary();
        librariesAsked.clear();
        EXPECT_EQ(run(OneSend, {"--code-page", number, "--jsonl", path("run.jsonl")}), 2);
        EXPECT_NE(errorOutput.find("--code-page"), std::string::npos) << errorOutput;
        EXPECT_NE(errorOutput.find("874, 1250 to 1258, 437, 850, 852, 866"), std::string::npos)
            << errorOutput;
        EXPECT_TRUE(librariesAsked.empty());
        EXPECT_TRUE(ScriptedLibrary::calls().empty());
        EXPECT_FALSE(std::filesystem::exists(path("run.jsonl")));
    }
}

TEST_F(LibraryCodePage, IsARunsOptionThatAReportFromALogRefuses)
{
    ScriptedLibrary::script().rxStatus = 7;
    ASSERT_EQ(run(OneSend, {"--jsonl", path("run.jsonl")}), 0) << errorOutput;
    std::ostringstream out, errors;
    EXPECT_EQ(runRunner({"morv2744-run", "--from", path("run.jsonl"), "--html",
                         path("run.html"), "--code-page", "1252"},
                        {out, errors, false}, libraryLoader()),
              2);
    EXPECT_NE(errors.str().find("--code-page cannot be used with --from"), std::string::npos)
        << errors.str();
    EXPECT_FALSE(std::filesystem::exists(path("run.html")));
}

} // namespace
