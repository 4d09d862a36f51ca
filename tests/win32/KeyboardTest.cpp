// Enter as a person presses it on the window, through the same handling of
// the keyboard that the program's event loop gives every message.

#include "MessageLoop.h"
#include "Win32WindowFixture.h"

namespace {

using ScriptedLibrary::Entry;

constexpr LPARAM FirstPress = 0x001C0001;                  // scan code 28, one press
constexpr LPARAM KeypadEnter = FirstPress | (1L << 24);    // the extended key
constexpr LPARAM HeldDown = FirstPress | (1L << 30);       // repeated while held

class Win32KeyboardTest : public Win32WindowTest
{
protected:
    // Returns whether the keyboard handling took the key.
    bool press(const char *control, WPARAM key, LPARAM flags) const
    {
        MSG message{};
        message.hwnd = this->control(control);
        message.message = WM_KEYDOWN;
        message.wParam = key;
        message.lParam = flags;
        return handleDialogKeys(form->handle(), message);
    }
};

TEST_F(Win32KeyboardTest, EnterClicksTheFocusedButtonOncePerPress)
{
    openSession();
    EXPECT_TRUE(press("Button4", VK_RETURN, FirstPress));
    EXPECT_TRUE(press("Button4", VK_RETURN, HeldDown));
    EXPECT_TRUE(press("Button4", VK_RETURN, HeldDown));
    EXPECT_EQ(ScriptedLibrary::entries(), (std::vector{Entry::GetConfig, Entry::Error}));
    EXPECT_TRUE(press("Button4", VK_RETURN, KeypadEnter));
    EXPECT_EQ(ScriptedLibrary::entries().size(), 4u) << "keypad Enter clicks too";
}

TEST_F(Win32KeyboardTest, EnterInAnEditDoesNothing)
{
    openSession();
    EXPECT_TRUE(press("Edit4", VK_RETURN, FirstPress));
    EXPECT_TRUE(ScriptedLibrary::entries().empty());
    EXPECT_EQ(buttonStates(), openState());
}

TEST_F(Win32KeyboardTest, EnterOnADisabledButtonDoesNothing)
{
    EXPECT_TRUE(press("Button5", VK_RETURN, FirstPress));
    EXPECT_TRUE(ScriptedLibrary::entries().empty());
}

TEST_F(Win32KeyboardTest, OtherKeysAreLeftToTheDialogManager)
{
    openSession();
    press("Button4", 'A', FirstPress);
    EXPECT_TRUE(ScriptedLibrary::entries().empty());
}

} // namespace
