// The busy cursor over the window while a library call may block: set just
// before the call and restored just after it, however the call ends.

#include "FormFixture.h"

#include <stdexcept>

namespace {

using ScriptedLibrary::Entry;

struct BlockingCase
{
    const char *name;
    Control button;
    bool inSession;
};

void PrintTo(const BlockingCase &example, std::ostream *out)
{
    *out << example.name;
}

class BusyCursorTest : public FormTest, public ::testing::WithParamInterface<BlockingCase>
{
};

// Busy from right before the command's own call to right after it; the
// texts of its codes are looked up with the usual cursor.
TEST_P(BusyCursorTest, IsShownForTheCallAlone)
{
    if (GetParam().inSession)
        openSession();
    window.busySwitches.clear();
    click(GetParam().button);
    ASSERT_FALSE(ScriptedLibrary::calls().empty());
    EXPECT_NE(ScriptedLibrary::calls()[0].entry, Entry::Error);
    EXPECT_EQ(window.busySwitches,
              (std::vector<std::pair<bool, std::size_t>>{{true, 0}, {false, 1}}));
    EXPECT_FALSE(window.busy);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCall, BusyCursorTest,
    ::testing::Values(BlockingCase{"Version", Control::Button1, false},
                      BlockingCase{"Init", Control::Button2, false},
                      BlockingCase{"SetConfig", Control::Button3, true},
                      BlockingCase{"GetConfig", Control::Button4, true},
                      BlockingCase{"Send", Control::Button5, true},
                      BlockingCase{"Done", Control::Button6, true},
                      BlockingCase{"Konec", Control::Button8, true}),
    [](const ::testing::TestParamInfo<BlockingCase> &info) { return info.param.name; });

TEST_F(FormTest, BusyCursorIsShownWhileTheSendBlocks)
{
    openSession();
    bool busyDuringTheCall = false;
    ScriptedLibrary::script().duringSend = [&] { busyDuringTheCall = window.busy; };
    click(Control::Button5);
    EXPECT_TRUE(busyDuringTheCall);
    EXPECT_FALSE(window.busy);
}

TEST_F(FormTest, BusyCursorIsRestoredWhenTheCallFails)
{
    openSession();
    ScriptedLibrary::script().duringSend = [] { throw std::runtime_error("linka přerušena"); };
    click(Control::Button5);
    ASSERT_EQ(window.errorBoxes.size(), 1u);
    EXPECT_FALSE(window.busy);
}

TEST_F(FormTest, InputErrorCallsNothingAndShowsNoBusyCursor)
{
    openSession();
    window.busySwitches.clear();
    window.type(Control::Edit9, "");
    click(Control::Button5);
    window.type(Control::Edit2, "15 ms");
    click(Control::Button3);
    EXPECT_TRUE(window.busySwitches.empty());
}

} // namespace
