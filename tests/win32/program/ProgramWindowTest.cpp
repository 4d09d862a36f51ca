// The real program with the simulated device library beside it, started as
// a user starts it and driven from outside through its window's messages:
// the program's start, its window and the library it loads all take part
// as they are shipped, in one run from the first click to the exit.

#include "ProgramPath.h"
#include "RunningProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <string_view>

namespace {

// What a control shows, in UTF-8.
struct Shown
{
    Control control;
    const char *text;
};

// What is typed into an edit.
struct Typed
{
    Control edit;
    const char *text;
};

struct Usable
{
    Control button;
    bool enabled;
};

constexpr const char *Success = "0 - Funkce proběhla úspěšně";

std::filesystem::path programBesideThisOne()
{
    return std::filesystem::path(programPath()).parent_path() / L"morv2744-test.exe";
}

// The library's texts come in the ANSI code page and the reals carry the
// user's decimal separator, so what the window shows is written here as a
// Czech system shows it; CTest runs the program with the Czech locale.
bool runsAsOnACzechSystem()
{
    wchar_t separator[8]{};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator,
                    static_cast<int>(std::size(separator)));
    return GetACP() == 1250 && std::wstring_view(separator) == L",";
}

void type(const RunningProgram &program, std::initializer_list<Typed> fields)
{
    for (const Typed &field : fields)
        program.type(field.edit, field.text);
}

void expectShown(const RunningProgram &program, std::initializer_list<Shown> expected)
{
    for (const Shown &place : expected)
        EXPECT_EQ(program.shown(place.control), place.text) << controlName(place.control);
}

void expectUsable(const RunningProgram &program, std::initializer_list<Usable> expected)
{
    for (const Usable &state : expected)
        EXPECT_EQ(program.isEnabled(state.button), state.enabled) << controlName(state.button);
}

TEST(Win32Program, ShowsTheStandInsRepliesAndEndsOnKonec)
{
    ASSERT_TRUE(runsAsOnACzechSystem()) << "code page " << GetACP();
    RunningProgram program(programBesideThisOne());
    EXPECT_EQ(program.caption(), "Test knihovny MORV2744  verze 1.00");
    {
        SCOPED_TRACE("Version");
        program.click(Control::Button1);
        expectShown(program, {{Control::Label13, "1,00"}, {Control::Label15, Success}});
    }
    {
        SCOPED_TRACE("Init");
        program.click(Control::Button2);
        expectShown(program, {{Control::Label15, Success}});
        expectUsable(program, {{Control::Button2, false}, {Control::Button5, true},
                               {Control::Button6, true}});
    }
    {
        SCOPED_TRACE("Send to the meter, which answers 123.45 as a packed decimal number");
        type(program, {{Control::Edit4, "2"}});
        program.click(Control::Button5);
        expectShown(program, {{Control::Label15, Success},
                              {Control::Panel1, "57 48 0 2 "},
                              {Control::Panel2, "02003039h"},
                              {Control::Panel3, "123,45"},
                              {Control::Panel4, "90"},
                              {Control::Label9, "03h"},
                              {Control::Label11, Success}});
    }
    {
        SCOPED_TRACE("Send to the echo");
        // The echo answers the typed data in full 32 bits; their low bytes
        // are Č, a, j and € in Windows-1250, and the last says "no decimal
        // places".
        type(program, {{Control::Edit4, "1"},
                       {Control::Edit8, "-56"},
                       {Control::Edit9, "$161"},
                       {Control::Edit10, "0x6A"},
                       {Control::Edit11, "128"}});
        program.click(Control::Button5);
        expectShown(program, {{Control::Label15, Success},
                              {Control::Panel1, "4294967240 353 106 128 "},
                              {Control::Panel2, "806A161FFFFFFC8h"},
                              {Control::Panel3, "6971848"},
                              {Control::Panel4, "Čaj€"},
                              {Control::Label9, "01h"},
                              {Control::Label11, Success}});
    }
    {
        SCOPED_TRACE("Done");
        program.click(Control::Button6);
        expectShown(program, {{Control::Label15, Success}, {Control::Label9, ""},
                              {Control::Label11, ""}});
        expectUsable(program, {{Control::Button2, true}, {Control::Button5, false}});
    }
    program.click(Control::Button8);
    EXPECT_EQ(program.exitCode(), 0u) << "after Konec";
}

} // namespace
