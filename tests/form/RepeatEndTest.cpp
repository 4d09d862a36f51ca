// How the repeat ends: a tick that comes when the repeat no longer runs is
// dropped, as a toolkit may still deliver one it had queued, and closing
// the window stops the repeat without a word to the library.

#include "FormFixture.h"

namespace {

class RepeatEndTest : public FormTest
{
};

TEST_F(RepeatEndTest, TickAfterTheRepeatWasStoppedIsDropped)
{
    startRepeating();
    click(Control::Button7);
    window.setText(Control::Label15, "as the click left it");
    form.tick();
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    EXPECT_EQ(shown(Control::Label15), "as the click left it");
    EXPECT_EQ(buttonStates(), openState());

    click(Control::Button7);
    form.tick();
    EXPECT_EQ(sends().size(), 1u) << "a repeat started again ticks again";
}

TEST_F(RepeatEndTest, TickBeforeTheRepeatRunsIsDropped)
{
    form.tick();
    EXPECT_TRUE(ScriptedLibrary::calls().empty()) << "closed";
    EXPECT_EQ(buttonStates(), closedState());
    openSession();
    form.tick();
    EXPECT_TRUE(ScriptedLibrary::calls().empty()) << "open";
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(RepeatEndTest, ClosingTheWindowStopsTheRepeatAndCallsNothing)
{
    ScriptedLibrary::script().handle = 0x77;
    startRepeating();
    form.FormClose();
    EXPECT_FALSE(window.timerRunning);
    form.tick();
    EXPECT_TRUE(ScriptedLibrary::calls().empty()) << "no Done for the open session, no send";
    EXPECT_TRUE(form.state().SessionOpen);
}

TEST_F(RepeatEndTest, ClosingTheWindowInTheOpenStateCallsNothing)
{
    openSession();
    form.FormClose();
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
    EXPECT_FALSE(window.timerRunning);
}

} // namespace
