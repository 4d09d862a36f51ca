/*
 * Drives the SetConfig and GetConfig buttons of an open session and checks both ends: what reached
 * the fake library and what the window shows. Edit1 to Edit3 pass through the form's variables on
 * the way to SetConfig, and GetConfig writes the variables back into the edits. Opening the
 * session clears the fake's calls, so the first recorded call is the command's own and the Error
 * after it fetches the text of its code.
 */
#include "FormFixture.h"

namespace {

using ScriptedLibrary::Entry;
using ScriptedLibrary::LineParameters;

TEST_F(FormTest, SetConfigPassesExactlyTheTypedValues)
{
    // Scripted before the session opens, because Init hands the handle out there.
    ScriptedLibrary::script().handle = 0x31;
    openSession();
    // A leading space, a $ for hexadecimal and a minus sign are all readable: $FFFF is 65535, and
    // -1 wraps to 4294967295 as an unsigned value.
    window.type(Control::Edit1, " 19200");
    window.type(Control::Edit2, "$FFFF");
    window.type(Control::Edit3, "-1");
    click(Control::Button3);
    ASSERT_EQ(ScriptedLibrary::entries(), (std::vector{Entry::SetConfig, Entry::Error}));
    const ScriptedLibrary::Call &call = ScriptedLibrary::calls()[0];
    EXPECT_EQ(call.handle, 0x31u);
    EXPECT_EQ(call.parameters, (LineParameters{19200, 65535, 4294967295u}));
    EXPECT_EQ(shown(Control::Label15), "0 - text 0");
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(FormTest, SetConfigShowsTheLibrarysCode)
{
    openSession();
    ScriptedLibrary::script().codes[Entry::SetConfig] = 11;
    click(Control::Button3);
    EXPECT_EQ(shown(Control::Label15), "11 - text 11");
}

TEST_F(FormTest, InputErrorStopsBeforeTheLibraryButKeepsEarlierFields)
{
    openSession();
    window.setText(Control::Label13, "1.00");
    window.type(Control::Edit1, "4800");
    window.type(Control::Edit2, "abc");
    click(Control::Button3);
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    // The fields are read in order and stored one by one: 4800 is kept before "abc" stops the
    // command, and Timeout keeps its 0.
    EXPECT_EQ(form.state().Baud, 4800u);
    EXPECT_EQ(form.state().Timeout, 0u);
    EXPECT_EQ(shown(Control::Label15), InputError);
    EXPECT_EQ(shown(Control::Label13), "1.00");
    EXPECT_EQ(shown(Control::Edit2), "abc");
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(FormTest, AnyUnreadableFieldIsAnInputError)
{
    openSession();
    using namespace std::string_literals;
    // The s suffix keeps the zero character inside "1\0", which a plain C string would end at.
    // 2147483648 is one above the largest signed 32-bit value, and $123456789 needs more than 32
    // bits.
    for (const std::string &timeout : {"15 "s, "\t15"s, ""s, "2147483648"s, "$123456789"s,
                                       "１５"s, "1\U0001F600"s, "1\0"s, "\u00A015"s}) {
        SCOPED_TRACE(timeout);
        // Emptied so that the message of the previous round cannot pass for this one's.
        window.setText(Control::Label15, "");
        window.type(Control::Edit2, timeout);
        click(Control::Button3);
        EXPECT_EQ(shown(Control::Label15), InputError);
    }
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
}

TEST_F(FormTest, GetConfigShowsWhatTheLibraryReturned)
{
    ScriptedLibrary::script().handle = 0x42;
    openSession();
    ScriptedLibrary::script().configuration = LineParameters{115200, 4294967295u, 0};
    click(Control::Button4);
    ASSERT_EQ(ScriptedLibrary::entries(), (std::vector{Entry::GetConfig, Entry::Error}));
    EXPECT_EQ(ScriptedLibrary::calls()[0].handle, 0x42u);
    EXPECT_EQ(shown(Control::Edit1), "115200");
    EXPECT_EQ(shown(Control::Edit2), "4294967295");
    EXPECT_EQ(shown(Control::Edit3), "0");
    EXPECT_EQ(shown(Control::Label15), "0 - text 0");
}

TEST_F(FormTest, FailedGetConfigShowsWhatTheVariablesHold)
{
    openSession();
    window.type(Control::Edit1, "2400");
    window.type(Control::Edit2, "x20");
    window.type(Control::Edit3, "3");
    click(Control::Button3);
    ScriptedLibrary::script().codes[Entry::GetConfig] = 21;
    // With no configuration scripted the fake leaves the caller's variables alone, so they still
    // hold 2400, 32 (x20) and 3 from the SetConfig above.
    ScriptedLibrary::script().configuration.reset();
    // The failed call must still overwrite this text with the variable's 2400.
    window.type(Control::Edit1, "typed");
    click(Control::Button4);
    EXPECT_EQ(shown(Control::Edit1), "2400");
    EXPECT_EQ(shown(Control::Edit2), "32");
    EXPECT_EQ(shown(Control::Edit3), "3");
    EXPECT_EQ(shown(Control::Label15), "21 - text 21");
}

} // namespace
