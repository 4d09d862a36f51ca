#include "FormFixture.h"

#include <stdexcept>

namespace {

using ScriptedLibrary::Entry;

TEST_F(FormTest, SendWithTheDefaultsSendsOneMessageOfHundredCells)
{
    ScriptedLibrary::script().handle = 0x2744;
    openSession();
    click(Control::Button5);
    ASSERT_EQ(ScriptedLibrary::entries(), (std::vector{Entry::Send, Entry::Error, Entry::Error}));
    const ScriptedLibrary::Call &send = ScriptedLibrary::calls()[0];
    EXPECT_EQ(send.handle, 0x2744u);
    // The helper fills the remaining cells with zero, so this compares the whole buffer and not
    // only the eight message fields.
    EXPECT_EQ(send.tx, cells({1, 200, 0, 0, 0, 0, 0, 0}));
}

TEST_F(FormTest, ReplyShowsInAllFourRenderings)
{
    openSession();
    // The same four cells feed every panel. Lowest byte first they are 02003039h; 3039h is 12345,
    // and with the last cell's 2 as decimal places that makes 123.45. As characters, 57 and 48 are
    // "90", and the zero ends the text.
    ScriptedLibrary::script().reply = cells({57, 48, 0, 2});
    ScriptedLibrary::script().statusRegister = 0x1A3;
    ScriptedLibrary::script().rxStatus = 0;
    // The bytes F8 and E1 are ř and á in the Windows-1250 code page, and the window gets them as
    // UTF-8. The literal is split because the d after \xE1 would otherwise be read as another
    // hexadecimal digit.
    ScriptedLibrary::script().texts[0] = ScriptedLibrary::textCells("V po\xF8\xE1" "dku");
    click(Control::Button5);
    EXPECT_EQ(shown(Control::Label15), "0 - V pořádku");
    EXPECT_EQ(shown(Control::Panel1), "57 48 0 2 ");
    EXPECT_EQ(shown(Control::Panel2), "02003039h");
    EXPECT_EQ(shown(Control::Panel3), "123.45");
    EXPECT_EQ(shown(Control::Panel4), "90");
    EXPECT_EQ(shown(Control::Label9), "1A3h");
    EXPECT_EQ(shown(Control::Label11), "0 - V pořádku");
}

TEST_F(FormTest, ReceiveStatusGetsItsOwnLineAndLeavesTheReturnCode)
{
    openSession();
    ScriptedLibrary::script().codes[Entry::Send] = 30;
    ScriptedLibrary::script().rxStatus = 4294967295u;
    click(Control::Button5);
    ASSERT_EQ(ScriptedLibrary::calls().size(), 3u);
    EXPECT_EQ(ScriptedLibrary::calls()[1].code, 30u);
    EXPECT_EQ(ScriptedLibrary::calls()[2].code, 4294967295u);
    // Looking up the receive status must not overwrite the stored return code.
    EXPECT_EQ(form.state().ReturnCode, 30u);
    EXPECT_EQ(shown(Control::Label15), "30 - text 30");
    EXPECT_EQ(shown(Control::Label11), "4294967295 - text 4294967295");
}

TEST_F(FormTest, FailedSendStillShowsWhatTheBuffersHold)
{
    openSession();
    // The characters O, K, an exclamation mark and a space; the space must survive in Panel4.
    ScriptedLibrary::script().reply = cells({79, 75, 33, 32});
    ScriptedLibrary::script().statusRegister = 5;
    click(Control::Button5);
    ScriptedLibrary::script().codes[Entry::Send] = 40;
    // From here the fake writes neither buffer nor status, so the second send shows what the first
    // one left.
    ScriptedLibrary::script().reply.reset();
    ScriptedLibrary::script().statusRegister.reset();
    // Emptied to prove that the failed send draws the panel again.
    window.setText(Control::Panel1, "");
    click(Control::Button5);
    EXPECT_EQ(shown(Control::Label15), "40 - text 40");
    EXPECT_EQ(shown(Control::Panel1), "79 75 33 32 ");
    EXPECT_EQ(shown(Control::Panel4), "OK! ");
    // The status register is padded to at least two hexadecimal digits: 5 becomes 05h.
    EXPECT_EQ(shown(Control::Label9), "05h");
}

TEST_F(FormTest, MessageFieldsAreReadInOrderAndStoredAsRead)
{
    openSession();
    // The order here is the order of the message: Edit4 goes to cell 0 and Edit11 to cell 7.
    const Control edits[] = {Control::Edit4, Control::Edit5, Control::Edit6, Control::Edit7,
                             Control::Edit8, Control::Edit9, Control::Edit10, Control::Edit11};
    // $, x and 0X all mark hexadecimal (255, 16, 31), while leading zeros do not change the base:
    // 007 is 7. Negative numbers wrap, so -2147483648 is sent as 2147483648.
    const char *const fields[] = {"$FF", "x10", "0X1f", "-1", "7", "007", " 2147483647",
                                  "-2147483648"};
    for (std::size_t i = 0; i < 8; ++i)
        window.type(edits[i], fields[i]);
    click(Control::Button5);
    ASSERT_EQ(sends().size(), 1u);
    EXPECT_EQ(sends()[0].tx, cells({255, 16, 31, 4294967295u, 7, 7, 2147483647, 2147483648u}));

    // Edit9 is cell 5. Cells 0 and 4 come before it and take their new values, while cell 5 keeps
    // the 7 of the first send.
    window.type(Control::Edit9, "1 2");
    window.type(Control::Edit4, "3");
    window.type(Control::Edit8, "9");
    ScriptedLibrary::clearCalls();
    click(Control::Button5);
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    EXPECT_EQ(shown(Control::Label15), InputError);
    EXPECT_EQ(form.state().TxMessage[0], 3u) << "fields before the faulty one are stored";
    EXPECT_EQ(form.state().TxMessage[4], 9u);
    EXPECT_EQ(form.state().TxMessage[5], 7u) << "the faulty field keeps its variable";
}

TEST_F(FormTest, RealPanelUsesTheDecimalSeparatorOfTheSettings)
{
    openSession();
    ScriptedLibrary::script().reply = cells({57, 48, 0, 2});
    // The last separator takes two bytes in UTF-8, so the form must treat a separator as a string
    // and not as one char.
    for (const std::string separator : {",", ".", "\u066B"}) {
        SCOPED_TRACE(separator);
        form.setDecimalSeparator(separator);
        click(Control::Button5);
        EXPECT_EQ(shown(Control::Panel3), "123" + separator + "45");
    }
}

TEST_F(FormTest, RepeatSwitchEntersAndLeavesTheRepeatingState)
{
    openSession();
    click(Control::Button7);
    EXPECT_EQ(buttonStates(), repeatingState());
    EXPECT_TRUE(ScriptedLibrary::calls().empty()) << "the first send comes with the first tick";
    click(Control::Button7);
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(FormTest, SwitchComparesItsCaptionExactly)
{
    openSession();
    // The repeat is off here. If the comparison ignored case, this caption would count as "Stop
    // Send" and the click would leave the repeat off.
    window.setText(Control::Button7, "stop send");
    click(Control::Button7);
    EXPECT_EQ(buttonStates(), repeatingState()) << "any other caption switches the repeat on";
}

TEST_F(FormTest, EveryTickIsOneExchange)
{
    startRepeating();
    ScriptedLibrary::script().reply = cells({1, 2, 3, 4});
    form.tick();
    form.tick();
    ASSERT_EQ(ScriptedLibrary::entries(), (std::vector{Entry::Send, Entry::Error, Entry::Error,
                                                   Entry::Send, Entry::Error, Entry::Error}));
    EXPECT_EQ(sends()[1].tx, cells({1, 200}));
    EXPECT_EQ(shown(Control::Panel2), "04030201h");
    EXPECT_EQ(buttonStates(), repeatingState());
}

TEST_F(FormTest, InputErrorWhileRepeatingSendsNothingUntilMended)
{
    startRepeating();
    window.type(Control::Edit9, "");
    form.tick();
    form.tick();
    EXPECT_TRUE(sends().empty());
    EXPECT_EQ(shown(Control::Label15), InputError);
    EXPECT_EQ(buttonStates(), repeatingState());
    // Each tick reads the edits afresh, so mending the field is enough and the switch need not be
    // pressed again.
    window.type(Control::Edit9, "5");
    form.tick();
    ASSERT_EQ(sends().size(), 1u);
    EXPECT_EQ(sends()[0].tx[5], 5u);
}

TEST_F(FormTest, KonecWhileRepeatingClosesTheSessionOnce)
{
    ScriptedLibrary::script().handle = 0x77;
    startRepeating();
    click(Control::Button8);
    // Closing asks for no text of Done's code, so no Error follows.
    ASSERT_EQ(ScriptedLibrary::entries(), std::vector{Entry::Done});
    EXPECT_EQ(ScriptedLibrary::calls()[0].handle, 0x77u);
    EXPECT_TRUE(window.closed);
}

TEST_F(FormTest, FailureInAnExchangeShowsTheErrorBoxAndTheWindowGoesOn)
{
    openSession();
    ScriptedLibrary::script().duringSend = [] { throw std::runtime_error("line broke"); };
    click(Control::Button5);
    EXPECT_EQ(window.errorBoxes, std::vector<std::string>{"line broke"});
    EXPECT_EQ(ScriptedLibrary::entries(), std::vector{Entry::Send}) << "the exchange ended there";
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(FormTest, FailureInATickDoesNotStopTheRepeat)
{
    startRepeating();
    int failures = 1;
    ScriptedLibrary::script().duringSend = [&failures] {
        // The first send sees 1 and throws, the second sees 0 and goes through.
        if (failures-- > 0)
            throw std::runtime_error("once");
    };
    form.tick();
    form.tick();
    EXPECT_EQ(window.errorBoxes, std::vector<std::string>{"once"});
    EXPECT_EQ(sends().size(), 2u);
    EXPECT_EQ(buttonStates(), repeatingState());
}

TEST_F(FormTest, TicksBehindTheErrorBoxGoOnWithoutStackingBoxes)
{
    startRepeating();
    ScriptedLibrary::script().duringSend = [] { throw std::runtime_error("line broke"); };
    window.whileErrorBoxOpen = [this] {
        form.tick();
        form.tick();
    };
    form.tick();
    ASSERT_EQ(window.mostErrorBoxesOpen, 1) << "a failure behind the box stacked a box on it";
    EXPECT_EQ(window.errorBoxes, std::vector<std::string>{"line broke"});
    EXPECT_EQ(sends().size(), 3u) << "the ticks behind the box still exchanged";
    window.whileErrorBoxOpen = nullptr;
    form.tick();
    EXPECT_EQ(window.errorBoxes.size(), 2u) << "once the box is closed, a failure shows again";
}

TEST_F(FormTest, FailureOfAnyKindIsShown)
{
    openSession();
    // An int has no what(), so the form can only show a fixed text.
    ScriptedLibrary::script().duringSend = [] { throw 42; };
    click(Control::Button5);
    EXPECT_EQ(window.errorBoxes, std::vector<std::string>{"Unknown failure"});
}

} // namespace
